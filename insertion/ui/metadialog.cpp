/*
 * Builds the META wizard dialog and reads its answers back as MetaFields. The constructor lays out
 * four tabs; each named meta input is made by metaField or metaList, which append it to
 * m_metaFields, so creation order is the order fields() reports. The client-pull delay and URL and
 * the no-cache box are kept apart and returned in their own members. A keyword picker feeds the
 * keywords memo, and adding or deleting keywords changes the dialog's own list and sets
 * m_keywordsChanged.
 */
#include "metadialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace Insertion {

namespace {

const QString kPicsAddress = QStringLiteral("https://www.w3.org/PICS/");

// Reads each field kind the dialog creates; a widget of any other type gives an empty string.
QString fieldText(const QWidget *field)
{
    if (const auto *edit = qobject_cast<const QLineEdit *>(field))
        return edit->text();
    if (const auto *memo = qobject_cast<const QPlainTextEdit *>(field))
        return memo->toPlainText();
    if (const auto *list = qobject_cast<const QComboBox *>(field))
        return list->currentText();
    return {};
}

} // namespace

TMetaDialog::TMetaDialog(QWidget *parent, const QStringList &keywords, const QString &generator)
    : QDialog(parent)
    , m_keywords(keywords)
{
    setObjectName(QStringLiteral("MetaDial"));
    setWindowTitle(tr("<META>kreator"));
    auto *layout = new QVBoxLayout(this);
    m_pages = new QTabWidget(this);
    m_pages->setObjectName(QStringLiteral("Strony"));
    layout->addWidget(m_pages);

    // Istotne
    auto *essential = new QWidget(m_pages);
    auto *essentialForm = new QFormLayout(essential);
    auto *pickerRow = new QHBoxLayout;
    m_picker = new QComboBox(essential);
    m_picker->setObjectName(QStringLiteral("SlowoKluczowe"));
    // Editable with NoInsert: Enter does not add the typed word to the list by itself;
    // returnPressed runs addKeyword, which adds the word once and only if it is new.
    m_picker->setEditable(true);
    m_picker->setInsertPolicy(QComboBox::NoInsert);
    m_picker->setToolTip(
        tr("Wpisz lub wybierz z listy słowo kluczowe i wstaw je zielonym przyciskiem"));
    m_picker->addItems(m_keywords);
    // addItems makes the first keyword current, so the text is cleared to start the picker blank.
    m_picker->setCurrentText(QString());
    auto *add = new QToolButton(essential);
    add->setObjectName(QStringLiteral("DodajSlowo"));
    add->setText(QStringLiteral("+"));
    add->setToolTip(tr("Dodaj słowo kluczowe\r\n(to samo co <Enter> w okienku nizej)"));
    auto *remove = new QToolButton(essential);
    remove->setObjectName(QStringLiteral("SkasujSlowo"));
    remove->setText(QStringLiteral("-"));
    remove->setToolTip(tr("Skasuj słowo z listy"));
    pickerRow->addWidget(m_picker);
    pickerRow->addWidget(add);
    pickerRow->addWidget(remove);
    essentialForm->addRow(pickerRow);
    connect(add, &QToolButton::clicked, this, &TMetaDialog::addKeyword);
    connect(remove, &QToolButton::clicked, this, &TMetaDialog::deleteKeyword);
    connect(m_picker->lineEdit(), &QLineEdit::returnPressed, this, &TMetaDialog::addKeyword);
    essentialForm->addRow(tr("Słowa kluczowe:"), metaField(essential, "_Keywords", true));
    // The cast holds because metaField has just appended a QPlainTextEdit (memo true) as the last
    // element; it must stay directly after that call.
    m_keywordsMemo = static_cast<QPlainTextEdit *>(m_metaFields.last());
    essentialForm->addRow(tr("Opis:"), metaField(essential, "_Description", true));
    essentialForm->addRow(tr("Autor:"), metaField(essential, "_Author"));
    essentialForm->addRow(tr("Copyright:"), metaField(essential, "_Copyright"));
    m_pages->addTab(essential, tr("Istotne"));

    // Informacyjne
    auto *informative = new QWidget(m_pages);
    auto *informativeForm = new QFormLayout(informative);
    QWidget *generatorField = metaField(informative, "_Generator");
    // A non-memo metaField is a QLineEdit, so the cast is sound; the generator text is prefilled
    // and stays editable.
    static_cast<QLineEdit *>(generatorField)->setText(generator);
    informativeForm->addRow(tr("Generator:"), generatorField);
    informativeForm->addRow(tr("E-mail (Reply-to):"), metaField(informative, "__Reply_to"));
    informativeForm->addRow(
        tr("Język dokumentu (Language):"),
        metaList(informative, "_Language",
                 {u"pl"_qs, u"en-us"_qs, u"en"_qs, u"fr"_qs, u"de"_qs, u"it"_qs, u"nl"_qs,
                  u"el"_qs, u"es"_qs, u"pt"_qs, u"ar"_qs, u"he"_qs, u"ru"_qs, u"zh"_qs,
                  u"ja"_qs, u"hi"_qs, u"ur"_qs, u"sa"_qs}));
    // The no-cache box, the delay and the URL are made directly, not through metaField or
    // metaList, so they are not in m_metaFields.
    m_pragma = new QCheckBox(tr("Za każdym razem ładuj od nowa (Pragma no-cache)"), informative);
    m_pragma->setObjectName(QStringLiteral("Pragma"));
    informativeForm->addRow(m_pragma);
    informativeForm->addRow(tr("Wygasa (Expires):"),
                            metaList(informative, "__Expires",
                                     {u"Sun, 09 Jan 1998 00:00:01 GMT"_qs}));
    m_pages->addTab(informative, tr("Informacyjne"));

    // Dodatkowe
    auto *additional = new QWidget(m_pages);
    auto *additionalForm = new QFormLayout(additional);
    auto *pull = new QGroupBox(tr("Client pull"), additional);
    auto *pullForm = new QFormLayout(pull);
    m_delay = new QLineEdit(pull);
    m_delay->setObjectName(QStringLiteral("DelayEd"));
    m_url = new QLineEdit(pull);
    m_url->setObjectName(QStringLiteral("URL"));
    pullForm->addRow(tr("Opóźnienie [s]:"), m_delay);
    pullForm->addRow(tr("URL:"), m_url);
    additionalForm->addRow(pull);
    additionalForm->addRow(tr("Dostępność (Distribution):"),
                           metaList(additional, "_Distribution", {u"Global"_qs, u"Local"_qs}));
    additionalForm->addRow(tr("Polecenia dla robota (S-BOTS):"),
                           metaList(additional, "_Robots",
                                    {u"all"_qs, u"noindex, follow"_qs, u"index, nofollow"_qs,
                                     u"noindex, nofollow"_qs}));
    additionalForm->addRow(tr("Powróć za (Revisit-after):"),
                           metaList(additional, "_Revisit_after",
                                    {u"30 days"_qs, u"60 days"_qs, u"100 days"_qs,
                                     u"200 days"_qs, u"1 year"_qs}));
    additionalForm->addRow(
        tr("Klasyfikacja (Classification):"),
        metaList(additional, "_Classification",
                 {u"Arts & Humanities"_qs, u"Business & Economy"_qs, u"Computers & Internet"_qs,
                  u"Education"_qs, u"Entertainment"_qs, u"Government"_qs, u"Health"_qs,
                  u"News & Media"_qs, u"Recreating & Sports"_qs, u"Reference"_qs,
                  u"Regional"_qs, u"Science"_qs, u"Social Science"_qs,
                  u"Society & Culture"_qs}));
    m_pages->addTab(additional, tr("Dodatkowe"));

    // Sex, drugs and rock'n'roll
    auto *ratings = new QWidget(m_pages);
    auto *ratingsLayout = new QVBoxLayout(ratings);
    auto *traditional = new QGroupBox(tr("Tradycyjne"), ratings);
    auto *traditionalForm = new QFormLayout(traditional);
    traditionalForm->addRow(tr("Rating:"),
                            metaList(traditional, "_Rating",
                                     {u"14 years"_qs, u"General"_qs, u"Mature"_qs,
                                      u"Restricted"_qs, u"Safe for kids"_qs}));
    ratingsLayout->addWidget(traditional);
    auto *pics = new QGroupBox(tr("PICS"), ratings);
    auto *picsForm = new QFormLayout(pics);
    picsForm->addRow(tr("PICS-Label:"), metaField(pics, "__Pics_label", true));
    // The label's rich text shows kPicsAddress both as the link target and as its text, and
    // setOpenExternalLinks lets a click open it in the desktop browser.
    auto *picsLink = new QLabel(tr("Po szczegóły zajrzyj do ") + u"<a href=\"" + kPicsAddress
                                    + u"\">" + kPicsAddress + u"</a>",
                                pics);
    picsLink->setObjectName(QStringLiteral("PicsAdres"));
    picsLink->setTextFormat(Qt::RichText);
    picsLink->setOpenExternalLinks(true);
    picsForm->addRow(picsLink);
    ratingsLayout->addWidget(pics);
    m_pages->addTab(ratings, tr("Sex, drugs and rock'n'roll"));

    auto *buttons = new QDialogButtonBox(this);
    QPushButton *done = buttons->addButton(tr("Gotowe!"), QDialogButtonBox::AcceptRole);
    done->setObjectName(QStringLiteral("Gotowe"));
    // Enter in the keyword picker adds a keyword; it must not close the dialog.
    done->setAutoDefault(false);
    buttons->addButton(tr("Anuluj"), QDialogButtonBox::RejectRole)
        ->setObjectName(QStringLiteral("Anuluj"));
    // This covers Anuluj and any other push button in the box, so no button becomes the default
    // that Enter would press.
    for (QAbstractButton *button : buttons->buttons()) {
        if (auto *push = qobject_cast<QPushButton *>(button))
            push->setAutoDefault(false);
    }
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

QWidget *TMetaDialog::metaField(QWidget *parent, const char *controlName, bool memo)
{
    QWidget *field = memo ? static_cast<QWidget *>(new QPlainTextEdit(parent))
                          : static_cast<QWidget *>(new QLineEdit(parent));
    field->setObjectName(QString::fromLatin1(controlName));
    m_metaFields.append(field);
    return field;
}

// The lists are editable, so a value outside the offered items can be typed; the current text is
// cleared so that an untouched list gives an empty value.
QComboBox *TMetaDialog::metaList(QWidget *parent, const char *controlName,
                                 const QStringList &items)
{
    auto *list = new QComboBox(parent);
    list->setObjectName(QString::fromLatin1(controlName));
    list->setEditable(true);
    list->addItems(items);
    list->setCurrentText(QString());
    m_metaFields.append(list);
    return list;
}

void TMetaDialog::showEvent(QShowEvent *event)
{
    // Each showing starts on the first tab, even when the same dialog object is shown again.
    m_pages->setCurrentIndex(0);
    QDialog::showEvent(event);
}

void TMetaDialog::addKeyword()
{
    // Example: memo "html" and picker text "css" give "html, css"; an empty memo takes the word
    // alone. An empty picker text does nothing.
    const QString keyword = m_picker->currentText();
    if (keyword.isEmpty())
        return;
    const QString memo = m_keywordsMemo->toPlainText();
    m_keywordsMemo->setPlainText(memo.isEmpty() ? keyword : memo + u", " + keyword);
    // A word already in the list is still appended to the memo, but it is not added to the list
    // again and does not set m_keywordsChanged.
    if (!m_keywords.contains(keyword)) {
        m_keywords.append(keyword);
        m_picker->addItem(keyword);
        m_keywordsChanged = true;
    }
    m_picker->setCurrentText(QString());
}

void TMetaDialog::deleteKeyword()
{
    const QString keyword = m_picker->currentText();
    // Only an exact entry of m_keywords can be deleted; a word not in the list leaves everything
    // unchanged, the memo included.
    const qsizetype at = m_keywords.indexOf(keyword);
    if (at < 0)
        return;
    m_keywords.removeAt(at);
    // The picker item is found by an exact, case-sensitive match, the same rule that indexOf
    // applied to m_keywords.
    m_picker->removeItem(m_picker->findText(keyword, Qt::MatchFixedString | Qt::MatchCaseSensitive));
    m_picker->setCurrentText(QString());
    m_keywordsChanged = true;
}

MetaFields TMetaDialog::fields() const
{
    MetaFields fields;
    fields.delay = m_delay->text();
    fields.url = m_url->text();
    fields.pragmaNoCache = m_pragma->isChecked();
    // Each field is reported under its object name, in creation order, whatever tab it is on.
    for (const QWidget *field : m_metaFields) {
        // Memo lines are joined by CR LF as the page writes them.
        QString text = fieldText(field);
        // Example: a memo holding "a", a newline and "b" gives "a\r\nb".
        text.replace(u'\n', QStringLiteral("\r\n"));
        fields.fields.append({field->objectName(), text});
    }
    return fields;
}

} // namespace Insertion
