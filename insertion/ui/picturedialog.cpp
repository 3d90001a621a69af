/*
 * Builds the IMG insertion dialog: a form of attribute fields, five alignment buttons that act as
 * an optional radio set, map and spacing fields, a border edit kept in step with a scroll bar and
 * the preview frame, and a progress gauge. Choosing a file, through browse or a direct
 * choosePicture call, does three things. It fills the source field through the reference callback.
 * It reads the picture's sizes from the file. It decodes a preview only when the content matches
 * the kind the name tells and the pixel count is within the decoder's limit. fields() then hands
 * every text back as typed.
 */
#include "picturedialog.h"

#include "insertion/picturesize.h"
#include "insertion/ui/donebuttons.h"
#include "pictures/imagedecoder.h"
#include "platform/boundedfile.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace Insertion {

namespace {

// The most bytes of a picture file read for its preview; its sizes come from its header.
constexpr qint64 kMaxPreviewFileBytes = 256 * 1024 * 1024;

// Paired by index with kAlignCaptions. The attribute text is stored as each button's tool tip, and
// fields() reads it back from there, so the tool tip is the value that gets inserted.
const char16_t *const kAlignments[] = {u"ALIGN=\"texttop\"", u"ALIGN=\"absmiddle\"",
                                       u"ALIGN=\"absbottom\"", u"ALIGN=\"left\"",
                                       u"ALIGN=\"right\""};
const char16_t *const kAlignCaptions[] = {u"↑", u"↕", u"↓", u"←", u"→"};

// Creates a line edit owned by parent and gives it the Latin-1 object name.
QLineEdit *lineEdit(QWidget *parent, const char *name)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    return edit;
}

// The kind the name tells, as the decoders know it.
Pictures::ImageKind decoderKind(PictureKind kind)
{
    // Other has no decoder and maps to Unknown. showPreview is only reached for Jpeg, Png and Gif.
    switch (kind) {
    case PictureKind::Jpeg: return Pictures::ImageKind::Jpeg;
    case PictureKind::Gif: return Pictures::ImageKind::Gif;
    case PictureKind::Png: return Pictures::ImageKind::Png;
    case PictureKind::Other: break;
    }
    return Pictures::ImageKind::Unknown;
}

// True only for a regular file that opens and whose first three bytes are the letters GIF. A
// directory, a missing file or a file shorter than three bytes gives false.
bool startsWithGif(const QString &path)
{
    QFile file(path);
    return QFileInfo(path).isFile() && file.open(QIODevice::ReadOnly) && file.read(3) == "GIF";
}

} // namespace

// reference is kept and called by choosePicture to turn the chosen path into the text of the
// source field.
TPictureDialog::TPictureDialog(QWidget *parent,
                               std::function<QString(const QString &)> reference)
    : QDialog(parent)
    , m_reference(std::move(reference))
{
    setObjectName(QStringLiteral("ObrazekDial"));
    setWindowTitle(tr("Wstaw obrazek do dokumentu"));
    auto *layout = new QVBoxLayout(this);
    auto *fieldsRow = new QHBoxLayout;
    auto *form = new QFormLayout;

    auto *sourceRow = new QHBoxLayout;
    m_source = lineEdit(this, "Sciezka");
    auto *browseButton = new QPushButton(tr("..."), this);
    browseButton->setObjectName(QStringLiteral("Przegladaj"));
    sourceRow->addWidget(m_source);
    sourceRow->addWidget(browseButton);
    form->addRow(tr("Ścieżka (SRC):"), sourceRow);
    m_alt = lineEdit(this, "Opis");
    form->addRow(tr("Opis (ALT):"), m_alt);
    m_height = lineEdit(this, "Wysokosc");
    form->addRow(tr("Wysokość:"), m_height);
    m_width = lineEdit(this, "Szerokosc");
    form->addRow(tr("Szerokość:"), m_width);
    fieldsRow->addLayout(form);

    m_previewFrame = new QFrame(this);
    m_previewFrame->setObjectName(QStringLiteral("RamkaPodgladu"));
    m_previewFrame->setFrameShape(QFrame::Box);
    auto *previewLayout = new QVBoxLayout(m_previewFrame);
    previewLayout->setContentsMargins(0, 0, 0, 0);
    m_preview = new QLabel(m_previewFrame);
    m_preview->setObjectName(QStringLiteral("Podglad"));
    m_preview->setFixedSize(120, 120);
    m_preview->setAlignment(Qt::AlignCenter);
    previewLayout->addWidget(m_preview);
    fieldsRow->addWidget(m_previewFrame);
    layout->addLayout(fieldsRow);

    auto *alignGroup = new QGroupBox(tr("Ułożenie (ALIGN):"), this);
    auto *alignRow = new QHBoxLayout(alignGroup);
    m_alignment = new QButtonGroup(this);
    // An exclusive group would never let the pressed button be raised again. Non-exclusive allows
    // no alignment at all, and the idToggled handler below supplies the at-most-one rule.
    m_alignment->setExclusive(false);
    for (int i = 0; i < 5; ++i) {
        auto *button = new QToolButton(alignGroup);
        button->setObjectName(QStringLiteral("Align%1").arg(i));
        button->setText(QString::fromUtf16(kAlignCaptions[i]));
        button->setToolTip(QString::fromUtf16(kAlignments[i]));
        button->setCheckable(true);
        m_alignment->addButton(button, i);
        m_alignButtons[i] = button;
        alignRow->addWidget(button);
    }
    // At most one down: pressing one raises the others; pressing it again raises it.
    connect(m_alignment, &QButtonGroup::idToggled, this, [this](int id, bool down) {
        // Raising a button needs nothing. Each setChecked(false) below emits idToggled with down
        // false, which returns here at once, so the handler does not recurse.
        if (!down)
            return;
        for (int i = 0; i < 5; ++i) {
            if (i != id)
                m_alignButtons[i]->setChecked(false);
        }
    });
    layout->addWidget(alignGroup);

    auto *mapsRow = new QHBoxLayout;
    auto *serverGroup = new QGroupBox(tr("Server-Side IM"), this);
    auto *serverLayout = new QVBoxLayout(serverGroup);
    m_isMap = new QCheckBox(tr("ISMAP"), serverGroup);
    m_isMap->setObjectName(QStringLiteral("Ismap"));
    serverLayout->addWidget(m_isMap);
    mapsRow->addWidget(serverGroup);
    auto *clientGroup = new QGroupBox(tr("Client-Side Image Maps"), this);
    auto *clientForm = new QFormLayout(clientGroup);
    m_mapName = lineEdit(clientGroup, "Usemap");
    clientForm->addRow(tr("Nazwa mapy (USEMAP):"), m_mapName);
    mapsRow->addWidget(clientGroup);
    layout->addLayout(mapsRow);

    auto *spacingRow = new QHBoxLayout;
    auto *spaceGroup = new QGroupBox(tr("Odstęp (?SPACE):"), this);
    auto *spaceForm = new QFormLayout(spaceGroup);
    m_verticalSpace = lineEdit(spaceGroup, "Vspace");
    m_horizontalSpace = lineEdit(spaceGroup, "Hspace");
    spaceForm->addRow(tr("w pionie:"), m_verticalSpace);
    spaceForm->addRow(tr("w poziomie:"), m_horizontalSpace);
    spacingRow->addWidget(spaceGroup);
    auto *borderGroup = new QGroupBox(tr("Ramka (BORDER):"), this);
    auto *borderRow = new QHBoxLayout(borderGroup);
    m_border = lineEdit(borderGroup, "Border");
    // showEvent does not clear the border or the alignment buttons, so these keep their state
    // across shows while the other fields start empty.
    m_border->setText(QStringLiteral("0"));
    m_borderBar = new QScrollBar(Qt::Horizontal, borderGroup);
    m_borderBar->setObjectName(QStringLiteral("BorderBar"));
    // The bar covers 0 to 10, but the edit takes any integer. setBorder clamps the bar separately,
    // so typing 25 moves the bar to 10 and draws a 25-pixel frame.
    m_borderBar->setRange(0, 10);
    borderRow->addWidget(m_border);
    borderRow->addWidget(m_borderBar);
    spacingRow->addWidget(borderGroup);
    layout->addLayout(spacingRow);

    m_gauge = new QProgressBar(this);
    m_gauge->setObjectName(QStringLiteral("Postep"));
    // Nothing resets the gauge before a decode, so each preview's steps continue from wherever the
    // last one stopped.
    m_gauge->setRange(0, 100);
    m_gauge->setValue(0);
    layout->addWidget(m_gauge);
    auto *note = new QLabel(tr("UWAGA: wstawiać można obrazki typu GIF (Compuserve) bądź JPG."),
                            this);
    layout->addWidget(note);

    addDoneButtons(*this, *layout);

    connect(browseButton, &QPushButton::clicked, this, &TPictureDialog::browse);
    // A border that is not a number changes nothing.
    connect(m_border, &QLineEdit::textEdited, this, [this](const QString &text) {
        bool number = false;
        // textEdited fires only for the user's typing, not for the setText done by the bar handler
        // below, so the two handlers do not feed each other.
        const int width = text.toInt(&number);
        if (number)
            setBorder(width);
    });
    connect(m_borderBar, &QScrollBar::valueChanged, this, [this](int width) {
        // The edit is rewritten only when its number differs. If the text already reads 3 and the
        // bar moves to 3, the edit is left alone.
        if (m_border->text() != QString::number(width))
            m_border->setText(QString::number(width));
        setBorder(width);
    });
}

// Runs on every show. A reused dialog therefore opens with empty text fields, ISMAP unchecked and
// no preview.
void TPictureDialog::showEvent(QShowEvent *event)
{
    for (QLineEdit *edit : {m_source, m_alt, m_height, m_width, m_mapName, m_verticalSpace,
                            m_horizontalSpace})
        edit->clear();
    m_isMap->setChecked(false);
    hidePreview();
    QDialog::showEvent(event);
}

void TPictureDialog::setBorder(int width)
{
    // Without the blocker, setValue would emit valueChanged into the bar handler, which would
    // rewrite the edit with the clamped value: typed 25 would become 10.
    const QSignalBlocker blocker(m_borderBar);
    m_borderBar->setValue(std::clamp(width, 0, 10));
    // The frame is drawn up to 50 pixels wide. A width of 0 or below removes the frame instead of
    // drawing an empty box.
    m_previewFrame->setLineWidth(std::clamp(width, 0, 50));
    m_previewFrame->setFrameShape(width > 0 ? QFrame::Box : QFrame::NoFrame);
}

void TPictureDialog::hidePreview()
{
    // The frame is shown again only by a successful showPreview.
    m_preview->clear();
    m_previewFrame->hide();
}

void TPictureDialog::browse()
{
    QFileDialog dialog(this, tr("Wyznacz plik obrazka"));
    dialog.setObjectName(QStringLiteral("WyznaczObrazekDial"));
    // Qt takes each filter's patterns from its last parenthesised group, so the first filter
    // matches .gif, .jpg and .png despite its caption.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilters({tr("Obrazki (*.gif,*.jpg) (*.gif *.jpg *.png)"),
                           tr("JPEG (*.jpg) (*.jpg)"), tr("GIF - Compuserve (*.gif) (*.gif)"),
                           tr("Wszystkie pliki (*.*) (*)")});
    // Cancelling, or accepting with no selection, leaves every field as it was.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    choosePicture(dialog.selectedFiles().constFirst());
}

void TPictureDialog::choosePicture(const QString &path)
{
    m_source->setText(m_reference(path));
    // The kind comes from the file name only, given as local 8-bit bytes.
    const PictureKind kind = pictureKindOfName(QFile::encodeName(path).toStdString());
    // A .gif name must also start with GIF in its content. JPEG and PNG names go straight to the
    // size reader, whose result may still be unknown.
    const bool readable = kind == PictureKind::Jpeg || kind == PictureKind::Png
                          || (kind == PictureKind::Gif && startsWithGif(path));
    const PictureSize size
        = readable ? pictureFileSize(QFile::encodeName(path).toStdString()) : PictureSize{};
    if (!readable || !size.isKnown()) {
        hidePreview();
        m_height->clear();
        m_width->clear();
    } else {
        m_height->setText(QString::number(size.height));
        m_width->setText(QString::number(size.width));
        // The preview is hidden before a new one is tried, so a failed decode never leaves the
        // previous picture beside the new sizes. The pixel check below multiplies in qint64 so
        // that, for example, 50000×50000 does not overflow int.
        hidePreview();
        // Over 64 megapixels: the sizes, no preview.
        if (qint64(size.width) * size.height <= Pictures::kMaxPreviewPixels)
            showPreview(path, kind);
    }
    // Runs in both branches: ALT gets the size note even when the picture's sizes are unknown.
    m_alt->setText(pictureFileSizeNote(QFileInfo(path).size()));
}

void TPictureDialog::showPreview(const QString &path, PictureKind kind)
{
    // The read stops at kMaxPreviewFileBytes. Any result other than the bytes gives a null pointer
    // below and no preview. Only the first eight bytes, or fewer for a shorter file, go to
    // imageKindOf.
    const auto read = Platform::readBoundedFile(path, kMaxPreviewFileBytes);
    const QByteArray *bytes = std::get_if<QByteArray>(&read);
    // The decoder of the kind the name tells, and only for a file whose content is of it.
    if (!bytes || Pictures::imageKindOf(bytes->first(std::min<qsizetype>(bytes->size(), 8)))
                      != decoderKind(kind))
        return;
    Pictures::DecodeRequest request;
    // The decoder is told the label's 120×120 area.
    request.area = m_preview->size();
    // libjpeg's progress steps move the gauge on by 10, from 100 back to 0.
    request.progressStep = [this] {
        m_gauge->setValue(m_gauge->value() >= 100 ? 0 : m_gauge->value() + 10);
    };
    const Pictures::DecodeResult result
        = Pictures::decodePicture(decoderKind(kind), *bytes, request);
    const auto *picture = std::get_if<Pictures::DecodedPicture>(&result);
    // A decode error, a picture flagged too large or a null image all leave the frame hidden by
    // the caller.
    if (!picture || picture->tooLarge || picture->image.isNull())
        return;
    // Scales to fit while keeping the ratio. A 300×150 picture becomes 120×60, and so does a 60×30
    // one, centred in the label.
    m_preview->setPixmap(QPixmap::fromImage(picture->image.scaled(
        m_preview->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation)));
    m_previewFrame->show();
}

PictureFields TPictureDialog::fields() const
{
    PictureFields fields;
    fields.source = m_source->text();
    fields.alt = m_alt->text();
    // The toggle handler keeps at most one button down, so this yields that button's attribute
    // text, or leaves the default when none is down.
    for (QToolButton *button : m_alignButtons) {
        if (button->isChecked())
            fields.alignment = button->toolTip();
    }
    fields.border = m_border->text();
    fields.height = m_height->text();
    fields.width = m_width->text();
    fields.verticalSpace = m_verticalSpace->text();
    fields.horizontalSpace = m_horizontalSpace->text();
    fields.isMap = m_isMap->isChecked();
    fields.mapName = m_mapName->text();
    return fields;
}

} // namespace Insertion
