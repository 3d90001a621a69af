/*
 * A dialog that edits a FrameSet through widgets and inserts its markup into the current page. A
 * change of count or orientation resets the set's layout and rebuilds one preview label per frame,
 * then reselects a frame. Selecting loads that frame into the editors while m_loading is set, and
 * the guarded handlers then skip the change signals those setters raise. Later edits are copied
 * back into the selected Frame. The size scroll bar goes through FrameSet::setPercent and lays out
 * the preview again. "Gotowe!" copies the whole-set check boxes into the set and wraps each step
 * into the page.
 */
#include "framwizdial.h"

#include "editor/filereferences.h"
#include "editor/ui/editorpage.h"
#include "editor/ui/shell.h"
#include "platform/setupoptions.h"
#include "platform/ui/messagebox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFileDialog>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

namespace Wizards {

namespace {

// The setup option whose state is passed to fileReference as its last argument.
const QString kFileLowerCase = QStringLiteral("_OgPlikiMale");
// The longest text accepted by the size, source and scrolling fields.
constexpr int kMaxText = 255;

// Margin spin boxes accept 0..100. The object name is converted from a Latin-1 literal.
QSpinBox *marginSpin(QWidget *parent, const char *name, const QString &hint)
{
    auto *spin = new QSpinBox(parent);
    spin->setObjectName(QString::fromLatin1(name));
    spin->setRange(0, 100);
    spin->setToolTip(hint);
    return spin;
}

} // namespace

TFramWizDial::TFramWizDial(Editor::Shell &shell, Editor::Insertion &insertion, QWidget *parent)
    : QDialog(parent), m_shell(shell), m_insertion(insertion)
{
    setObjectName(QStringLiteral("FramWizDial"));
    setWindowTitle(tr("Czarodziej ramkowy"));

    auto *orientationBox = new QGroupBox(tr("Orientacja"), this);
    orientationBox->setObjectName(QStringLiteral("GroupBox1"));
    m_pion = new QRadioButton(tr("Pionowa"), orientationBox);
    m_pion->setObjectName(QStringLiteral("RadioPion"));
    // Only this button checked means orientation() reports SideBySide at start.
    m_pion->setChecked(true);
    m_poziom = new QRadioButton(tr("Pozioma"), orientationBox);
    m_poziom->setObjectName(QStringLiteral("RadioPoziom"));
    auto *orientationLayout = new QVBoxLayout(orientationBox);
    orientationLayout->addWidget(m_pion);
    orientationLayout->addWidget(m_poziom);

    m_count = new QSpinBox(this);
    m_count->setObjectName(QStringLiteral("SpinIlRam"));
    m_count->setRange(FrameSet::kMinFrames, FrameSet::kMaxFrames);
    // The value is set before any connection exists, so no handler runs here. The constructor's
    // last call builds the panels.
    m_count->setValue(FrameSet::kMinFrames);
    auto *countLabel = new QLabel(tr("Ilość ramek:"), this);
    countLabel->setBuddy(m_count);
    m_noBorders = new QCheckBox(tr("bez widocznych obramowań"), this);
    m_noBorders->setObjectName(QStringLiteral("CheckBox1"));
    m_noFrames = new QCheckBox(tr("dołączę blok <NOFRAMES>"), this);
    m_noFrames->setObjectName(QStringLiteral("CheckBox2"));
    auto *explanation = new QLabel(tr("Wybierz orientację i ilość ramek; następnie klikaj po "
                                      "kolei każdą z nich i ustawiaj potrzebne parametry."),
                                   this);
    explanation->setObjectName(QStringLiteral("Label1"));
    explanation->setWordWrap(true);

    m_preview = new QFrame(this);
    m_preview->setObjectName(QStringLiteral("DispPanel"));
    m_preview->setAutoFillBackground(true);
    m_preview->setBackgroundRole(QPalette::Base);
    m_preview->setMinimumSize(200, 150);
    // Lets eventFilter lay the panels out again whenever the preview is resized.
    m_preview->installEventFilter(this);

    auto *settings = new QGroupBox(tr("Ustawienia  wyselekcjonowanej ramki"), this);
    settings->setObjectName(QStringLiteral("GroupBox2"));
    m_name = new QLineEdit(settings);
    m_name->setObjectName(QStringLiteral("NameEdit"));
    m_name->setToolTip(QStringLiteral("Name"));
    m_sizeLabel = new QLabel(tr("Rozmiar:"), settings);
    m_sizeLabel->setObjectName(QStringLiteral("Label8"));
    m_size = new QLineEdit(settings);
    m_size->setObjectName(QStringLiteral("SizeEdit"));
    m_size->setMaxLength(kMaxText);
    m_sizeLabel->setBuddy(m_size);
    m_sizeBar = new QScrollBar(Qt::Horizontal, settings);
    m_sizeBar->setObjectName(QStringLiteral("ScrollBar1"));
    m_sizeBar->setRange(0, 100);
    m_sizeBar->setPageStep(10);
    m_source = new QLineEdit(settings);
    m_source->setObjectName(QStringLiteral("ZawEdit"));
    m_source->setToolTip(QStringLiteral("Src"));
    m_source->setMaxLength(kMaxText);
    auto *browse = new QToolButton(settings);
    browse->setObjectName(QStringLiteral("SpeedButton5"));
    browse->setText(QStringLiteral("..."));
    m_scrolling = new QComboBox(settings);
    m_scrolling->setObjectName(QStringLiteral("ScrollCombo"));
    // The combo box is editable, so any typed scrolling value is stored as it stands, not only the
    // three listed ones.
    m_scrolling->setEditable(true);
    m_scrolling->addItems({QStringLiteral("auto"), QStringLiteral("nigdy"),
                           QStringLiteral("zawsze")});
    m_scrolling->setToolTip(QStringLiteral("Scrolling"));
    m_scrolling->lineEdit()->setMaxLength(kMaxText);
    m_marginHeight = marginSpin(settings, "mhSpin", QStringLiteral("Marginheight"));
    m_marginWidth = marginSpin(settings, "mwSpin", QStringLiteral("Marginwidth"));
    m_noResize = new QCheckBox(tr("Nie wolno zmienić rozmiaru"), settings);
    m_noResize->setObjectName(QStringLiteral("ResCheck"));
    m_noResize->setToolTip(QStringLiteral("Noresize"));

    auto *fields = new QGridLayout(settings);
    const auto addRow = [fields, settings](int row, const QString &label, QWidget *field) {
        auto *caption = new QLabel(label, settings);
        caption->setBuddy(field);
        fields->addWidget(caption, row, 0);
        fields->addWidget(field, row, 1, 1, 2);
    };
    addRow(0, tr("Nazwa:"), m_name);
    fields->addWidget(m_sizeLabel, 1, 0);
    fields->addWidget(m_size, 1, 1);
    fields->addWidget(m_sizeBar, 1, 2);
    fields->addWidget(new QLabel(tr("Zawartość:"), settings), 2, 0);
    fields->addWidget(m_source, 2, 1);
    fields->addWidget(browse, 2, 2);
    addRow(3, tr("Przewijanie:"), m_scrolling);
    addRow(4, tr("pionowy:"), m_marginHeight);
    addRow(5, tr("poziomy:"), m_marginWidth);
    fields->addWidget(m_noResize, 6, 0, 1, 3);

    auto *done = new QPushButton(tr("Gotowe!"), this);
    done->setObjectName(QStringLiteral("Button3"));
    done->setDefault(true);
    auto *cancel = new QPushButton(tr("Anuluj"), this);
    cancel->setObjectName(QStringLiteral("Button4"));

    auto *whole = new QVBoxLayout;
    whole->addWidget(orientationBox);
    auto *countRow = new QHBoxLayout;
    countRow->addWidget(countLabel);
    countRow->addWidget(m_count);
    whole->addLayout(countRow);
    whole->addWidget(m_noBorders);
    whole->addWidget(m_noFrames);
    whole->addWidget(explanation);
    whole->addStretch();
    auto *top = new QHBoxLayout;
    top->addLayout(whole);
    top->addWidget(m_preview, 1);
    top->addWidget(settings);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(done);
    buttons->addWidget(cancel);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top, 1);
    layout->addLayout(buttons);

    // Either radio button's click rebuilds the preview, even when the orientation has not changed.
    connect(m_count, &QSpinBox::valueChanged, this, &TFramWizDial::SpinIlRamChange);
    connect(m_pion, &QRadioButton::clicked, this, &TFramWizDial::SpinIlRamChange);
    connect(m_poziom, &QRadioButton::clicked, this, &TFramWizDial::SpinIlRamChange);
    connect(m_name, &QLineEdit::textChanged, this, &TFramWizDial::NameEditChange);
    // Six editors share one handler, which copies every field of the selected frame at once.
    connect(m_size, &QLineEdit::textChanged, this, &TFramWizDial::mwSpinChange);
    connect(m_source, &QLineEdit::textChanged, this, &TFramWizDial::mwSpinChange);
    connect(m_scrolling, &QComboBox::currentTextChanged, this, &TFramWizDial::mwSpinChange);
    connect(m_marginHeight, &QSpinBox::valueChanged, this, &TFramWizDial::mwSpinChange);
    connect(m_marginWidth, &QSpinBox::valueChanged, this, &TFramWizDial::mwSpinChange);
    connect(m_noResize, &QCheckBox::toggled, this, &TFramWizDial::mwSpinChange);
    // The scroll bar has its own handler, because it also rewrites the size text and the preview.
    connect(m_sizeBar, &QScrollBar::valueChanged, this, &TFramWizDial::ScrollBar1Change);
    connect(browse, &QToolButton::clicked, this, &TFramWizDial::SpeedButton5Click);
    connect(done, &QPushButton::clicked, this, &TFramWizDial::Button3Click);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    // FormShow: the frames start empty; the first one is selected.
    SpinIlRamChange();
}

Orientation TFramWizDial::orientation() const
{
    // "Pozioma" checked means stacked frames (ROWS); otherwise they sit side by side (COLS).
    return m_poziom->isChecked() ? Orientation::Stacked : Orientation::SideBySide;
}

void TFramWizDial::SpinIlRamChange()
{
    m_set.setLayout(m_count->value(), orientation());
    // The old labels are deleted before the list is cleared, so the panel list always matches the
    // preview's labels, which eventFilter relies on.
    qDeleteAll(m_panels);
    m_panels.clear();
    for (int k = 0; k < m_set.count(); ++k) {
        auto *panel = new QLabel(m_set.frame(k).name, m_preview);
        panel->setObjectName(QStringLiteral("Ramka%1").arg(k + 1));
        panel->setAlignment(Qt::AlignCenter);
        panel->setAutoFillBackground(true);
        panel->setBackgroundRole(QPalette::Base);
        // Each panel is filtered so that a mouse press selects its frame.
        panel->installEventFilter(this);
        // Labels created after the dialog is shown stay hidden without this call.
        panel->show();
        m_panels.append(panel);
    }
    // Shrinking keeps the selection valid: index 4 with 3 frames becomes 2.
    m_selected = std::min(m_selected, m_set.count() - 1);
    // The panels must exist before selectFrame, because loadSelected reads the selected panel's
    // text.
    layoutPreview();
    selectFrame(m_selected);
}

void TFramWizDial::layoutPreview()
{
    const bool sideBySide = orientation() == Orientation::SideBySide;
    const QRect area = m_preview->rect();
    const int whole = sideBySide ? area.width() : area.height();
    int offset = 0;
    for (qsizetype k = 0; k < m_panels.size(); ++k) {
        const bool last = k == m_panels.size() - 1;
        // The last panel takes what is left, or zero once the shares already use the whole width.
        // With a 200-pixel preview and percents 30 and 50, the panels get 60, 100 and 40.
        const int extent = last ? std::max(0, whole - offset)
                                : whole * m_set.frame(int(k)).percent / 100;
        if (sideBySide)
            m_panels.at(k)->setGeometry(offset, 0, extent, area.height());
        else
            m_panels.at(k)->setGeometry(0, offset, area.width(), extent);
        offset += extent;
    }
}

void TFramWizDial::selectFrame(int index)
{
    // The index is clamped to the frames in use, then only the chosen panel gets a box border.
    m_selected = std::clamp(index, 0, m_set.count() - 1);
    for (qsizetype k = 0; k < m_panels.size(); ++k) {
        m_panels.at(k)->setFrameStyle(k == m_selected ? QFrame::Box | QFrame::Plain
                                                      : QFrame::NoFrame);
    }
    loadSelected();
}

void TFramWizDial::loadSelected()
{
    // Without this flag, the first setter would trigger mwSpinChange and copy the previous frame's
    // other fields into this frame before they were loaded.
    m_loading = true;
    const Frame &frame = m_set.frame(m_selected);
    // The name is read from the panel's caption, which NameEditChange keeps equal to the frame's
    // name.
    m_name->setText(m_panels.at(m_selected)->text());
    m_size->setText(frame.size);
    m_sizeBar->setValue(frame.percent);
    m_source->setText(frame.source);
    m_scrolling->setCurrentText(frame.scrolling);
    m_marginHeight->setValue(frame.marginHeight);
    m_marginWidth->setValue(frame.marginWidth);
    m_noResize->setChecked(frame.noResize);
    // The last frame's size cannot be edited, because steps always writes "*" for it.
    const bool sized = m_selected < m_set.count() - 1;
    m_sizeLabel->setEnabled(sized);
    m_sizeBar->setEnabled(sized);
    m_size->setEnabled(sized);
    m_loading = false;
}

void TFramWizDial::NameEditChange()
{
    // Not guarded by m_loading: during loading it writes back the name that was just loaded.
    m_panels.at(m_selected)->setText(m_name->text());
    m_set.frame(m_selected).name = m_name->text();
}

void TFramWizDial::mwSpinChange()
{
    if (m_loading)
        return;
    Frame &frame = m_set.frame(m_selected);
    // Typed size text is stored as it stands; percent is left unchanged here.
    frame.size = m_size->text();
    frame.source = m_source->text();
    frame.scrolling = m_scrolling->currentText();
    frame.marginHeight = m_marginHeight->value();
    frame.marginWidth = m_marginWidth->value();
    frame.noResize = m_noResize->isChecked();
}

void TFramWizDial::ScrollBar1Change()
{
    if (m_loading)
        return;
    const int position = m_sizeBar->value();
    // setPercent rewrites the frame's size as percent plus "%", for example 40 gives "40%". The
    // field then shows it, and the preview is laid out with the new share.
    m_set.setPercent(m_selected, position);
    m_size->setText(m_set.frame(m_selected).size);
    layoutPreview();
}

void TFramWizDial::SpeedButton5Click()
{
    QFileDialog dialog(this, tr("Wybierz dokument"));
    dialog.setObjectName(QStringLiteral("OpenDialog1"));
    // Uses Qt's own file dialog. A cancel or an empty selection changes nothing.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilters({tr("Pliki HTML (*.htm *.html)"), tr("Wszystkie pliki (*)")});
    dialog.setDefaultSuffix(QStringLiteral("htm"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    sourceChosen(dialog.selectedFiles().constFirst());
}

void TFramWizDial::sourceChosen(const QString &path)
{
    const Editor::TEditor *page = m_shell.currentPage();
    // The reference is made from the chosen path, the current page's file name (empty with no
    // page), the folder tree selection and the lower-case option.
    const Editor::FileReference reference = Editor::fileReference(
        path, page ? page->FileName : QString(), m_shell.folderTreeSelection(),
        m_shell.options().isChecked(kFileLowerCase));
    const QString caption = tr("Ścieżka do pliku skojarzonego z ramką: informacja");
    if (reference.fromTreeSelection) {
        Platform::showDontShowAgain(
            this, m_shell.settings(), caption,
            tr("Ponieważ dokument nie został jeszcze zapisany, ścieżka podana będzie względem "
               "folderu wybranego w okienku katalogów.\r\nJeśli będziesz zapisywał dokument "
               "gdzie indziej, pamiętaj o uaktualnieniu ścieżek."),
            QMessageBox::Information);
    }
    // Both messages can appear for one choice. Each offers not to show it again, through the
    // shell's settings.
    if (reference.fullPath) {
        Platform::showDontShowAgain(
            this, m_shell.settings(), caption,
            tr("Wybrałeś plik znajdujący się na innym dysku niż dokument.\r\nNie da się "
               "wygenerować ścieżki względnej."),
            QMessageBox::Warning);
    }
    // Setting the field raises textChanged, and mwSpinChange then stores the reference in the
    // selected frame.
    m_source->setText(reference.text);
}

void TFramWizDial::Button3Click()
{
    Editor::TEditor *page = m_shell.requireCurrentPage();
    // With no page to write into, the dialog closes without inserting anything.
    if (!page) {
        reject();
        return;
    }
    // The check boxes are read only at this point, not while they are toggled.
    m_set.noBorders = m_noBorders->isChecked();
    m_set.noFrames = m_noFrames->isChecked();
    page->TakeUndoSnapshot();
    const bool wasOn = m_insertion.snapshotSwitch();
    // The switch is off during the wraps and then restored to its earlier state, leaving the
    // snapshot taken just before as the point undo returns to.
    m_insertion.setSnapshotSwitch(false);
    for (const WrapStep &step : m_set.steps())
        m_insertion.wrap(step.before, step.after);
    m_insertion.setSnapshotSwitch(wasOn);
    accept();
}

bool TFramWizDial::eventFilter(QObject *watched, QEvent *event)
{
    // A resize is passed on and not consumed. A mouse press on a panel selects it and is consumed.
    if (watched == m_preview && event->type() == QEvent::Resize) {
        layoutPreview();
    } else if (event->type() == QEvent::MouseButtonPress) {
        const qsizetype index = m_panels.indexOf(qobject_cast<QLabel *>(watched));
        if (index >= 0) {
            selectFrame(int(index));
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace Wizards
