#pragma once

#include "insertion/linkmarkup.h"
#include "insertion/picturesize.h"

#include <QDialog>

#include <array>
#include <functional>

class QButtonGroup;
class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QProgressBar;
class QScrollBar;
class QToolButton;

namespace Insertion {

// "Wstaw obrazek do dokumentu": the IMG tag's fields, a preview of the picture (the shared
// decoders, the gauge following libjpeg's progress) with a frame as wide as the border, and the
// picture's size read from its file. Made anew for every use.
class TPictureDialog : public QDialog
{
    Q_OBJECT
public:
    // reference: the file reference of a chosen picture (with the command's notices).
    TPictureDialog(QWidget *parent, std::function<QString(const QString &)> reference);

    // Takes a chosen picture file: the path field, the preview, the sizes and the ALT note.
    void choosePicture(const QString &path);
    PictureFields fields() const;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void browse();
    void setBorder(int width);
    void hidePreview();
    void showPreview(const QString &path, PictureKind kind);

    std::function<QString(const QString &)> m_reference;
    QLineEdit *m_source;
    QLineEdit *m_alt;
    QLineEdit *m_height;
    QLineEdit *m_width;
    QButtonGroup *m_alignment;
    std::array<QToolButton *, 5> m_alignButtons{};
    QCheckBox *m_isMap;
    QLineEdit *m_mapName;
    QLineEdit *m_verticalSpace;
    QLineEdit *m_horizontalSpace;
    QLineEdit *m_border;
    QScrollBar *m_borderBar;
    QFrame *m_previewFrame;
    QLabel *m_preview;
    QProgressBar *m_gauge;
};

} // namespace Insertion
