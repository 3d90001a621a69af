/*
 * Builds the far-link dialog, whose address field is rebuilt through fullAddress from protocol,
 * server, port, path and anchor whenever any of them changes, while staying editable for a whole
 * address typed directly. prepare() is called before each showing to clear the edit fields and
 * load the link text. After the dialog closes, the getters read the result, and linkText() turns
 * the memo's line breaks back into the page's CR LF.
 */
#include "farlinkdialog.h"

#include "insertion/linkmarkup.h"
#include "insertion/ui/donebuttons.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace Insertion {

namespace {

QLineEdit *lineEdit(QWidget *parent, const char *name)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    return edit;
}

} // namespace

TFarLinkDialog::TFarLinkDialog(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("OdnDalDial"));
    setWindowTitle(tr("Odnośnik daleki"));
    auto *layout = new QVBoxLayout(this);

    auto *addressGroup = new QGroupBox(tr("Adres"), this);
    auto *addressForm = new QFormLayout(addressGroup);
    m_protocol = new QComboBox(addressGroup);
    m_protocol->setObjectName(QStringLiteral("Protokol"));
    m_protocol->setEditable(true);
    // "https://" beside the old protocols; "http://" stays the first choice.
    m_protocol->addItems({QStringLiteral("http://"), QStringLiteral("https://"),
                          QStringLiteral("ftp://"), QStringLiteral("telnet://"),
                          QStringLiteral("gopher://"), QStringLiteral("wais://"),
                          QStringLiteral("mailto:"), QStringLiteral("news:"),
                          QStringLiteral("newsrc:"), QStringLiteral("nntp://")});
    m_protocol->setCurrentIndex(0);
    m_server = lineEdit(addressGroup, "Serwer");
    m_port = lineEdit(addressGroup, "Port");
    m_path = lineEdit(addressGroup, "Sciezka");
    m_anchor = lineEdit(addressGroup, "Kotwica");
    addressForm->addRow(tr("Protokół:"), m_protocol);
    addressForm->addRow(tr("Adres serwera (domenowy albo IP):"), m_server);
    addressForm->addRow(tr("Port:"), m_port);
    addressForm->addRow(tr("Ścieżka do dokumentu:"), m_path);
    addressForm->addRow(tr("Zakotwiczenie:"), m_anchor);
    layout->addWidget(addressGroup);

    auto *linkGroup = new QGroupBox(this);
    auto *linkForm = new QFormLayout(linkGroup);
    m_address = lineEdit(linkGroup, "Adres");
    m_target = new QComboBox(linkGroup);
    m_target->setObjectName(QStringLiteral("Ramka"));
    m_target->setEditable(true);
    m_target->addItems({QStringLiteral("_self"), QStringLiteral("_parent"),
                        QStringLiteral("_top"), QStringLiteral("_blank")});
    // No item is chosen and the editable text is emptied, so the target starts blank and none is
    // written unless one is picked or typed.
    m_target->setCurrentIndex(-1);
    m_target->setCurrentText(QString());
    m_text = new QPlainTextEdit(linkGroup);
    m_text->setObjectName(QStringLiteral("Tresc"));
    linkForm->addRow(tr("Adres w całości (HREF):"), m_address);
    linkForm->addRow(tr("Ramka docelowa (TARGET):"), m_target);
    linkForm->addRow(tr("Treść odnośnika:"), m_text);
    layout->addWidget(linkGroup);

    auto *scriptGroup = new QGroupBox(tr("JavaScript"), this);
    auto *scriptForm = new QFormLayout(scriptGroup);
    m_status = lineEdit(scriptGroup, "Status");
    scriptForm->addRow(tr("Podpowiedź na listwie statusu przeglądarki:"), m_status);
    layout->addWidget(scriptGroup);

    addDoneButtons(*this, *layout);

    // Connected only after every field exists, because updateAddress reads all five parts and
    // writes m_address. Any later change to a part overwrites whatever was typed straight into
    // m_address.
    connect(m_protocol, &QComboBox::currentTextChanged, this, &TFarLinkDialog::updateAddress);
    for (QLineEdit *part : {m_server, m_port, m_path, m_anchor})
        connect(part, &QLineEdit::textChanged, this, &TFarLinkDialog::updateAddress);
}

void TFarLinkDialog::prepare(const QString &linkText)
{
    // A target typed during the last showing joins the list once, matched exactly and
    // case-sensitively, and stays the current text. The protocol combo is not touched, so it keeps
    // its last choice.
    const QString typed = m_target->currentText();
    if (!typed.isEmpty()
        && m_target->findText(typed, Qt::MatchFixedString | Qt::MatchCaseSensitive) < 0)
        m_target->addItem(typed);
    m_target->setCurrentText(typed);
    // m_address comes after the four parts in this list. Clearing a part fires updateAddress,
    // which refills m_address from the protocol alone, and the later clear empties it again.
    for (QLineEdit *edit : {m_server, m_port, m_path, m_anchor, m_address, m_status})
        edit->clear();
    // The page breaks lines with CR LF, the memo with LF.
    m_text->setPlainText(QString(linkText).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    // Typing starts at the server, the first part after the protocol.
    m_server->setFocus();
}

void TFarLinkDialog::updateAddress()
{
    // The parts are passed in form order. How they are joined is decided by fullAddress.
    m_address->setText(fullAddress({m_protocol->currentText(), m_server->text(), m_port->text(),
                                    m_path->text(), m_anchor->text()}));
}

QString TFarLinkDialog::address() const
{
    return m_address->text();
}

QString TFarLinkDialog::target() const
{
    return m_target->currentText();
}

QString TFarLinkDialog::linkText() const
{
    // Reverses prepare's conversion, so memo text "a\nb" is returned as "a\r\nb".
    return m_text->toPlainText().replace(u'\n', QStringLiteral("\r\n"));
}

QString TFarLinkDialog::statusText() const
{
    return m_status->text();
}

} // namespace Insertion
