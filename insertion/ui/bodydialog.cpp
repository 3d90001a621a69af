/*
 * Builds the body dialog: five colour drop-downs beside a framed preview, a reset button and a
 * background picture path. Each drop-down's colorChanged reruns updatePreview, which paints the
 * frame with the background colour and the four sample labels with the others, using kDefaults
 * where a drop-down is at its default. Every showing calls resetAll before the dialog appears.
 * fields() reads the drop-downs in the same background, text, link, active, visited order as
 * kDefaults and bodyOpening's attributes.
 */
#include "bodydialog.h"

#include "insertion/ui/colordropdown.h"
#include "insertion/ui/donebuttons.h"

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace Insertion {

namespace {

// What the preview shows for "Domyślny": silver, black, blue, red, purple.
constexpr quint32 kDefaults[] = {0xC0C0C0, 0x000000, 0x0000FF, 0xFF0000, 0x800080};

} // namespace

TBodyDialog::TBodyDialog(QWidget *parent,
                         std::function<QString(const QString &)> backgroundReference)
    : QDialog(parent)
    , m_backgroundReference(std::move(backgroundReference))
{
    setObjectName(QStringLiteral("BodyDial"));
    setWindowTitle(tr("Sekcja <BODY> (estetyka dokumentu)"));
    auto *layout = new QVBoxLayout(this);

    auto *colorsGroup = new QGroupBox(tr("Kolory"), this);
    auto *colorsRow = new QHBoxLayout(colorsGroup);
    auto *form = new QFormLayout;
    // The object names and labels follow the order of m_colors: background first, then text, link,
    // active and visited.
    const char *const names[] = {"Tlo", "Tekst", "Odnosnik", "Aktywny", "Odwiedzony"};
    const QString labels[] = {tr("Tło:"), tr("Zwykły tekst:"), tr("Odnośnik:"), tr("Aktywny:"),
                              tr("Odwiedzony:")};
    for (int i = 0; i < 5; ++i) {
        m_colors[i] = new ColorDropDown(colorsGroup, QString::fromLatin1(names[i]));
        form->addRow(labels[i], m_colors[i]);
        // Connected only after each drop-down is built, so the items added in its constructor do
        // not reach a preview that does not exist yet.
        connect(m_colors[i], &ColorDropDown::colorChanged, this, &TBodyDialog::updatePreview);
    }
    colorsRow->addLayout(form);
    m_preview = new QFrame(colorsGroup);
    m_preview->setObjectName(QStringLiteral("Symulacja"));
    m_preview->setFrameShape(QFrame::Panel);
    m_preview->setAutoFillBackground(true);
    auto *previewLayout = new QVBoxLayout(m_preview);
    const QString samples[] = {tr("Zwykły tekst"), tr("Odnośnik (link)"), tr("Aktywny odnośnik"),
                               tr("Odwiedzony odnośnik")};
    for (int i = 0; i < 4; ++i) {
        m_samples[i] = new QLabel(samples[i], m_preview);
        previewLayout->addWidget(m_samples[i]);
    }
    colorsRow->addWidget(m_preview);
    layout->addWidget(colorsGroup);

    auto *defaults = new QPushButton(tr("Wszystkie domyślne"), this);
    defaults->setObjectName(QStringLiteral("WszystkieDomyslne"));
    defaults->setToolTip(tr("Przywraca domyślne wartosci kolorów"));
    connect(defaults, &QPushButton::clicked, this, &TBodyDialog::resetAll);
    layout->addWidget(defaults);

    auto *backgroundGroup = new QGroupBox(tr("Tło (grafika z pliku) "), this);
    auto *backgroundRow = new QHBoxLayout(backgroundGroup);
    backgroundRow->addWidget(new QLabel(tr("Ścieżka:"), backgroundGroup));
    m_background = new QLineEdit(backgroundGroup);
    m_background->setObjectName(QStringLiteral("SciezkaTla"));
    backgroundRow->addWidget(m_background);
    auto *browse = new QPushButton(tr("..."), backgroundGroup);
    browse->setObjectName(QStringLiteral("PrzegladajTlo"));
    backgroundRow->addWidget(browse);
    connect(browse, &QPushButton::clicked, this, &TBodyDialog::browseBackground);
    layout->addWidget(backgroundGroup);
    auto *note = new QLabel(tr("UWAGA: jeśli wybrana jest grafika tła, to przesłania ona kolor "
                               "tła, mimo że nie widać tego na powyższej symulacji."),
                            this);
    note->setWordWrap(true);
    layout->addWidget(note);

    addDoneButtons(*this, *layout);
    // The first paint needs m_preview and every sample label, so it comes after they all exist.
    updatePreview();
}

void TBodyDialog::showEvent(QShowEvent *event)
{
    // Reset before the base handler, so the dialog never appears with the last use's colours or
    // path.
    resetAll();
    QDialog::showEvent(event);
}

void TBodyDialog::resetAll()
{
    for (ColorDropDown *color : m_colors)
        color->setDefault();
    m_background->clear();
    // Called even when no drop-down changed index, in which case none of them emits colorChanged.
    updatePreview();
}

void TBodyDialog::updatePreview()
{
    auto shown = [this](int i) {
        // Index i picks both the drop-down and its kDefaults entry, so a default background
        // previews as silver. Sample i takes colour i + 1, so label 0 (plain text) shows the text
        // colour.
        return QColor::fromRgb(m_colors[i]->color().value_or(kDefaults[i]));
    };
    QPalette palette = m_preview->palette();
    palette.setColor(QPalette::Window, shown(0));
    m_preview->setPalette(palette);
    for (int i = 0; i < 4; ++i) {
        QPalette text = m_samples[i]->palette();
        text.setColor(QPalette::WindowText, shown(i + 1));
        m_samples[i]->setPalette(text);
    }
}

void TBodyDialog::browseBackground()
{
    QFileDialog dialog(this, tr("Wyznacz plik tła"));
    dialog.setObjectName(QStringLiteral("PlikTlaDial"));
    // Qt's own dialog, limited to one existing file. The path goes through m_backgroundReference
    // before it is shown, and a cancelled or empty choice keeps the old text.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilters({tr("Obrazki (*.gif,*.jpg) (*.gif *.jpg *.png)"),
                           tr("JPEG (*.jpg) (*.jpg)"), tr("GIF - Compuserve (*.gif) (*.gif)"),
                           tr("Wszystkie pliki (*.*) (*)")});
    if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
        m_background->setText(m_backgroundReference(dialog.selectedFiles().constFirst()));
}

BodyFields TBodyDialog::fields() const
{
    BodyFields fields;
    // An optional left empty means "Domyślny", which bodyOpening turns into no attribute.
    fields.background = m_colors[0]->color();
    fields.text = m_colors[1]->color();
    fields.link = m_colors[2]->color();
    fields.activeLink = m_colors[3]->color();
    fields.visitedLink = m_colors[4]->color();
    fields.backgroundFile = m_background->text();
    return fields;
}

} // namespace Insertion
