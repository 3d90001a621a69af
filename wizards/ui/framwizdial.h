#pragma once

#include "wizards/frameset.h"

#include <QDialog>
#include <QList>

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QRadioButton;
class QScrollBar;
class QSpinBox;

namespace Editor {
class Insertion;
class Shell;
}

namespace Wizards {

// "Czarodziej ramkowy": the orientation and number of frames, a preview to pick a frame in,
// and the selected frame's name, source, size, margins, scrolling and resizing. "Gotowe!"
// inserts the frameset in front of the current page's selection, as one undo step.
class TFramWizDial : public QDialog
{
    Q_OBJECT
public:
    TFramWizDial(Editor::Shell &shell, Editor::Insertion &insertion, QWidget *parent);

    const FrameSet &frameSet() const { return m_set; }
    int selectedFrame() const { return m_selected; }
    // The preview panel of frame index (from 0); null past the count.
    QLabel *previewPanel(int index) const { return m_panels.value(index); }

    void SpinIlRamChange();
    void selectFrame(int index);
    void NameEditChange();
    void mwSpinChange();
    void ScrollBar1Change();
    void SpeedButton5Click();
    // The reference to a chosen file goes into the source field, with the messages it needs.
    void sourceChosen(const QString &path);
    void Button3Click();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void loadSelected();
    // Each panel as wide (or high) as its frame's share of the preview; the last fills the rest.
    void layoutPreview();
    Orientation orientation() const;

    Editor::Shell &m_shell;
    Editor::Insertion &m_insertion;
    FrameSet m_set;
    int m_selected = 0;
    bool m_loading = false;

    QRadioButton *m_pion;
    QRadioButton *m_poziom;
    QSpinBox *m_count;
    QCheckBox *m_noBorders;
    QCheckBox *m_noFrames;
    QLineEdit *m_name;
    QLabel *m_sizeLabel;
    QLineEdit *m_size;
    QScrollBar *m_sizeBar;
    QLineEdit *m_source;
    QComboBox *m_scrolling;
    QSpinBox *m_marginHeight;
    QSpinBox *m_marginWidth;
    QCheckBox *m_noResize;
    QFrame *m_preview;
    QList<QLabel *> m_panels;
};

} // namespace Wizards
