#include "previewview.h"

namespace Preview {

PreviewView::~PreviewView() = default;

} // namespace Preview
