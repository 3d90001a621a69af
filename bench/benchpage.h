#pragma once

#include "editor/pagecoloring.h"
#include "editor/ui/editorpage.h"
#include "tags/inifile.h"

#include <QCoreApplication>

#include <memory>

// A document page as the editor shows one: the HTML rules with the benchmark's tag file, a
// 900 x 700 window, shown and painted once. Needs BENCH_DATA_DIR.
namespace BenchPage {

inline std::unique_ptr<Editor::TEditor> shownPage()
{
    const Tags::IniFile tags(QStringLiteral(BENCH_DATA_DIR "/tags-bench.ini"));
    auto page = std::make_unique<Editor::TEditor>(Editor::htmlRulesAllOn(&tags),
                                                  Editor::PageAppearance(),
                                                  Text::Charset::Windows1250);
    page->resize(900, 700);
    page->show();
    QCoreApplication::processEvents();
    return page;
}

} // namespace BenchPage
