/*
 * Builds the "Konwerter" dialog, fills its two lists from the encodings file, and, once accepted,
 * keeps the chosen scope and the two letter-code sets. The constructor lays out the widgets and
 * only then calls FormCreate, which needs both lists to exist. showEvent runs FormShow every time
 * the dialog appears, so setSelectionAvailable must be called before each showing. Button1Click
 * looks up both chosen names in m_encodings, copies their codes and accepts; convert later maps
 * text with those copies.
 */
#include "converter/ui/konwerterdial.h"

#include "text/charsets.h"
#include "platform/ui/messagebox.h"

#include <QFile>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QVBoxLayout>

namespace Converter {

namespace {

// Caption of the dialog's messages about unreadable files and failed lookups.
const QString kOperation = QStringLiteral("Konwerter");
// The target list's entries, in this order. Each is looked up by name in m_encodings when
// converting, so a name that m_encodings does not hold is reported there as undefined rather than
// here.
const QStringList kTargets = {QStringLiteral("ISO 8859-2"), QStringLiteral("Windows 1250"),
                              QStringLiteral("MacIntosh"), PlainLettersName};

// Sets the object name and hands the same pointer back, so a widget can be named in the expression
// that creates it.
template <typename T>
T *named(T *object, const char *name)
{
    object->setObjectName(QString::fromLatin1(name));
    return object;
}

} // namespace

TKonwerterDial::TKonwerterDial(const QString &conversionFilePath, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("KonwerterDial"));
    setWindowTitle(QStringLiteral("Konwerter"));
    setModal(true);

    auto *layout = new QVBoxLayout(this);
    auto *note = new QLabel(
        QStringLiteral("Tekst w edytorze jest zawsze przechowywany w kodowaniu Windows 1250 i "
                       "przekodowywany przy odczycie i zapisie pliku, więc konwersja do innego "
                       "kodowania niż Windows 1250 lub \"Polskawy (bez ogonków)\" zwykle nie ma "
                       "sensu. Konwerter służy do naprawy tekstu, który trafił do edytora w "
                       "innym kodowaniu."),
        this);
    note->setWordWrap(true);
    layout->addWidget(note);
    auto *ask = new QLabel(QStringLiteral("W okienku po lewej zaznacz kodowanie, jakiego używałeś "
                                          "do tej pory, w prawym - kodowanie docelowe."),
                           this);
    ask->setWordWrap(true);
    layout->addWidget(ask);

    auto *lists = new QHBoxLayout;
    auto addList = [&](const QString &caption, const char *name) {
        auto *column = new QVBoxLayout;
        auto *label = new QLabel(caption, this);
        auto *list = named(new QListWidget(this), name);
        // The buddy makes the label's & shortcut move focus to its list.
        label->setBuddy(list);
        column->addWidget(label);
        column->addWidget(list);
        lists->addLayout(column);
        return list;
    };
    m_fromList = addList(QStringLiteral("&Bieżące kodowanie:"), "FromList");
    m_toList = addList(QStringLiteral("&Przekoduję do:"), "ToList");
    layout->addLayout(lists);

    auto *group = named(new QGroupBox(QStringLiteral("Konwertuj"), this), "GroupBox1");
    auto *groupLayout = new QVBoxLayout(group);
    m_radioSelection = named(
        new QRadioButton(QStringLiteral("Tekst zaznaczony w edytowanym dokumencie"), group),
        "RadioButton1");
    m_radioDocument = named(
        new QRadioButton(QStringLiteral("Cały tekst w edytowanym dokumencie"), group),
        "RadioButton2");
    m_radioAll = named(
        new QRadioButton(QStringLiteral("Wszystkie dokumenty otwarte w edytorze"), group),
        "RadioButton3");
    groupLayout->addWidget(m_radioSelection);
    groupLayout->addWidget(m_radioDocument);
    groupLayout->addWidget(m_radioAll);
    layout->addWidget(group);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    m_convert = named(new QPushButton(QStringLiteral("Konwertuj"), this), "Button1");
    m_convert->setDefault(true);
    auto *cancel = named(new QPushButton(QStringLiteral("Anuluj"), this), "Button2");
    buttons->addWidget(m_convert);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);

    connect(m_fromList, &QListWidget::itemDoubleClicked, this,
            [this] { FromListDblClick(); });
    connect(m_convert, &QPushButton::clicked, this, &TKonwerterDial::Button1Click);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    // Runs last because it fills m_fromList and m_toList, which exist only from here on.
    FormCreate(conversionFilePath);
}

void TKonwerterDial::FormCreate(const QString &conversionFilePath)
{
    // Only a regular file within the page limit is read: a FIFO or device under the name is
    // refused as a missing file would be, without being opened.
    std::variant<ConversionFile, Platform::FileReadError> read = Platform::FileReadError{};
    // An empty path leaves read holding the default error, so it is reported exactly as a missing
    // file would be.
    if (!conversionFilePath.isEmpty())
        read = readConversionFile(conversionFilePath);
    if (std::holds_alternative<Platform::FileReadError>(read)) {
        Platform::showMessage(this, Platform::messageCaption(kOperation, Platform::MessageKind::Error),
                              QStringLiteral("Nie można odczytać pliku konfiguracja\\znaki.txt!\r\n"
                                             "Konwerter nie będzie działał!"),
                              QMessageBox::Warning);
    } else {
        // Each bad line gets its own box, yet the encodings that were read are still used.
        const ConversionFile &file = std::get<ConversionFile>(read);
        for (int line : file.errorLines) {
            Platform::showMessage(this, Platform::messageCaption(kOperation, Platform::MessageKind::Error),
                                  QStringLiteral("Błąd w pliku znaki.txt, linia %1.").arg(line),
                                  QMessageBox::Critical);
        }
        m_encodings = file.encodings;
    }
    // Only the file's encodings become sources; the plain letters are appended afterwards and so
    // can only be a target. After a failed read, m_encodings holds just the plain letters and the
    // source list stays empty.
    for (const TConvData &data : std::as_const(m_encodings))
        m_fromList->addItem(data.Name);
    m_encodings.append(plainLetters());
    m_toList->addItems(kTargets);

    // The second entry is preselected when there are at least two: three encodings select row 1, a
    // single one selects row 0.
    m_fromList->setCurrentRow(m_fromList->count() >= 2 ? 1 : 0);
    m_toList->setCurrentRow(0);
}

void TKonwerterDial::showEvent(QShowEvent *event)
{
    // Called before the base handler, so the radio buttons and the position are set anew at every
    // showing, not once at creation.
    FormShow();
    QDialog::showEvent(event);
}

void TKonwerterDial::FormShow()
{
    const bool selection = m_selectionAvailable;
    // Without a selection its button is disabled, and the whole active page is checked instead.
    m_radioSelection->setEnabled(selection);
    (selection ? m_radioSelection : m_radioDocument)->setChecked(true);
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        // frameGeometry includes the window frame, so the whole window, not just its contents, is
        // centred on the primary screen's available area.
        QRect frame = frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
}

void TKonwerterDial::FromListDblClick()
{
    const QListWidgetItem *item = m_fromList->currentItem();
    if (!item)
        return;
    const TConvData *data = findEncoding(m_encodings, item->text());
    if (!data)
        return;
    QString letters;
    // Each code is shown as the letter it stands for in Windows 1250; the text keeps a trailing ",
    // " after the last letter.
    for (std::uint8_t code : data->Codes)
        letters += Text::Charsets::fromWindows1250Code(code) + QStringLiteral(", ");
    Platform::showMessage(this, data->Name, letters, QMessageBox::Information);
}

void TKonwerterDial::Button1Click()
{
    const QListWidgetItem *fromItem = m_fromList->currentItem();
    // No current item and a name missing from m_encodings both count as no source.
    const TConvData *from = fromItem ? findEncoding(m_encodings, fromItem->text()) : nullptr;
    if (!from) {
        Platform::showMessage(this, kOperation, Platform::MessageKind::Error,
                              QStringLiteral("Zaznacz kodowanie, w którym jest tekst."));
        return;
    }
    const QString targetName = m_toList->currentItem() ? m_toList->currentItem()->text() : QString();
    const TConvData *to = findEncoding(m_encodings, targetName);
    if (!to) {
        Platform::showMessage(this, kOperation, Platform::MessageKind::Error,
                              QStringLiteral("Kodowanie \"%1\" nie jest zdefiniowane w pliku "
                                             "konfiguracja\\znaki.txt.")
                                  .arg(targetName));
        return;
    }
    // The all-documents button is tested first; with neither of the other two checked, the active
    // page is meant.
    m_scope = m_radioAll->isChecked()         ? Scope::AllDocuments
              : m_radioSelection->isChecked() ? Scope::Selection
                                              : Scope::ActiveDocument;
    // Copies of the codes, so convert keeps working after the dialog has closed and even if
    // m_encodings changes.
    m_fromCodes = from->Codes;
    m_toCodes = to->Codes;
    accept();
}

QString TKonwerterDial::convert(QStringView text) const
{
    // Before an accepted dialog, both code sets are still value-initialized.
    return convertText(text, m_fromCodes, m_toCodes);
}

} // namespace Converter
