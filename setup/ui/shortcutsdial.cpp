/*
 * Holds the keyboard-shortcut dialog and the read-only field that captures key presses for it.
 * Each showing refreshes the ShortcutCommands it works on and fills the category tree; choosing a
 * category fills the command list, and choosing a command shows its status tip and current key. A
 * key pressed in the field is turned into a shortcut code, shown, assigned to the chosen command
 * through ShortcutCommands::assign, and checked for a clash. List lines carry indexes into
 * ShortcutCommands::commands(), so they stay valid only until the next refresh, which happens only
 * in showEvent before the lists are rebuilt.
 */
#include "shortcutsdial.h"

#include "setup/shortcutcodes.h"
#include "setup/ui/shortcutcommands.h"

#include <QAction>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace Setup {

namespace {
// Item data role under which each line of Polecenia keeps its index in
// ShortcutCommands::commands().
constexpr int kCommandRole = Qt::UserRole;
}

ShortcutField::ShortcutField(QWidget *parent) : QLineEdit(parent)
{
    setReadOnly(true);
}

bool ShortcutField::event(QEvent *event)
{
    switch (event->type()) {
    // Accepting the override makes Qt deliver the key to the field as a KeyPress instead of firing
    // a matching action elsewhere.
    case QEvent::ShortcutOverride:
        // No shortcut of the dialog or the window runs while a key is being chosen.
        event->accept();
        return true;
    case QEvent::KeyPress: {
        const auto *key = static_cast<QKeyEvent *>(event);
        // Tab and Shift+Tab alone still move the focus, so that the keyboard can leave the
        // field; Tab with Ctrl or Alt can be given.
        const bool tab = key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab;
        if (tab && !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
            return QLineEdit::event(event);
        Q_EMIT keyPressed(key->key(), key->modifiers());
        return true;
    }
    // Releases are swallowed so that no partial key reaches the base line edit.
    case QEvent::KeyRelease:
        return true;
    default:
        return QLineEdit::event(event);
    }
}

TShortcutsDial::TShortcutsDial(ShortcutCommands &commands, QWidget *parent)
    : QDialog(parent), m_commands(commands), m_kategorie(new QTreeWidget(this)),
      m_polecenia(new QListWidget(this)), m_label3(new QLabel(this)),
      m_shortcut(new ShortcutField(this)), m_label5(new QLabel(this))
{
    setObjectName(QStringLiteral("ShortcutsDial"));
    setWindowTitle(tr("Skróty klawiszowe"));

    m_kategorie->setObjectName(QStringLiteral("Kategorie"));
    m_kategorie->setColumnCount(1);
    m_kategorie->setHeaderHidden(true);
    m_kategorie->setRootIsDecorated(false);
    m_kategorie->setEditTriggers(QAbstractItemView::NoEditTriggers);
    auto *kategorieLabel = new QLabel(tr("Kategorie menu głównego:"), this);
    kategorieLabel->setBuddy(m_kategorie);
    m_kategorie->setAccessibleName(tr("Kategorie menu głównego:"));

    m_polecenia->setObjectName(QStringLiteral("Polecenia"));
    auto *poleceniaLabel = new QLabel(tr("Polecenia:"), this);
    poleceniaLabel->setBuddy(m_polecenia);
    m_polecenia->setAccessibleName(tr("Polecenia:"));

    auto *opis = new QGroupBox(tr("Krótki opis"), this);
    m_label3->setObjectName(QStringLiteral("Label3"));
    m_label3->setWordWrap(true);
    (new QVBoxLayout(opis))->addWidget(m_label3);

    m_shortcut->setObjectName(QStringLiteral("Shortcut"));
    auto *shortcutLabel = new QLabel(tr("Skrót:"), this);
    shortcutLabel->setBuddy(m_shortcut);
    m_shortcut->setAccessibleName(tr("Skrót:"));
    m_label5->setObjectName(QStringLiteral("Label5"));
    m_label5->setWordWrap(true);

    auto *gotowe = new QPushButton(tr("Gotowe!"), this);
    gotowe->setObjectName(QStringLiteral("Button1"));
    // Keeps the button from becoming the dialog's default when it takes the focus.
    gotowe->setAutoDefault(false);
    connect(gotowe, &QPushButton::clicked, this, &QDialog::accept);

    auto *grid = new QGridLayout(this);
    grid->addWidget(kategorieLabel, 0, 0);
    grid->addWidget(poleceniaLabel, 0, 1);
    // The tree spans rows 1 to 4 of the first column, beside the command list, description, label
    // and field; Label5 then spans both columns in row 5.
    grid->addWidget(m_kategorie, 1, 0, 4, 1);
    grid->addWidget(m_polecenia, 1, 1);
    grid->addWidget(opis, 2, 1);
    grid->addWidget(shortcutLabel, 3, 1);
    grid->addWidget(m_shortcut, 4, 1);
    grid->addWidget(m_label5, 5, 0, 1, 2);
    grid->addWidget(gotowe, 6, 1, Qt::AlignRight);
    grid->setColumnStretch(1, 2);
    resize(560, 400);

    connect(m_kategorie, &QTreeWidget::currentItemChanged, this, &TShortcutsDial::KategorieChange);
    connect(m_polecenia, &QListWidget::currentRowChanged, this, &TShortcutsDial::PoleceniaClick);
    connect(m_shortcut, &ShortcutField::keyPressed, this, &TShortcutsDial::ShortcutKeyDown);
}

void TShortcutsDial::showEvent(QShowEvent *event)
{
    // The menus may have changed since the last showing (plug-ins, recent files).
    m_commands.refresh();
    m_kategorie->clear();
    for (const QString &category : m_commands.categories())
        m_kategorie->addTopLevelItem(new QTreeWidgetItem(QStringList{category}));
    // Selecting the first category emits currentItemChanged, which runs KategorieChange and fills
    // the command list.
    m_kategorie->setCurrentItem(m_kategorie->topLevelItem(0));
    QDialog::showEvent(event);
}

void TShortcutsDial::KategorieChange()
{
    // The tree is filled in the order of categories(), so a top-level item's index equals
    // Command::category.
    const int category = m_kategorie->indexOfTopLevelItem(m_kategorie->currentItem());
    // Blocking stops clear and setCurrentRow from each firing PoleceniaClick; it runs once
    // explicitly below.
    const QSignalBlocker blocker(m_polecenia);
    m_polecenia->clear();
    const QList<ShortcutCommands::Command> &commands = m_commands.commands();
    for (qsizetype i = 0; i < commands.size(); ++i) {
        if (commands.at(i).category != category)
            continue;
        auto *line = new QListWidgetItem(commandLine(commands.at(i).menu), m_polecenia);
        line->setData(kCommandRole, qlonglong(i));
    }
    m_polecenia->setCurrentRow(m_polecenia->count() > 0 ? 0 : -1);
    PoleceniaClick();
}

qsizetype TShortcutsDial::chosenCommand() const
{
    const QListWidgetItem *line = m_polecenia->currentItem();
    return line ? qsizetype(line->data(kCommandRole).toLongLong()) : -1;
}

void TShortcutsDial::PoleceniaClick()
{
    const qsizetype index = chosenCommand();
    // The action is held through a QPointer, so a destroyed action reads as null and leaves the
    // texts empty.
    const QAction *action = index >= 0 ? m_commands.commands().at(index).action.data() : nullptr;
    m_label3->setText(action ? action->statusTip() : QString());
    // PortableText gives the untranslated form, such as Ctrl+S, whatever the user's locale.
    m_shortcut->setText(action ? action->shortcut().toString(QKeySequence::PortableText)
                               : QString());
    m_label5->clear();
    // Focus goes to the field so that the next key pressed belongs to the chosen command.
    m_shortcut->setFocus();
}

void TShortcutsDial::ShortcutKeyDown(int key, Qt::KeyboardModifiers modifiers)
{
    const std::optional<int> code = shortcutCodeFromKeyPress(key, modifiers);
    // A press that yields no code is ignored, leaving the field and the command unchanged.
    if (!code)
        return;
    const std::optional<QKeyCombination> combination = keyFromShortcutCode(*code);
    // Code 0 means no shortcut: the field is emptied and the command's key is cleared.
    const QString text
        = *code ? QKeySequence(*combination).toString(QKeySequence::PortableText) : QString();
    m_shortcut->setText(text);
    const qsizetype index = chosenCommand();
    if (index < 0)
        return;
    // Assigning before conflictFor matters: it looks for other commands holding the key just
    // given.
    m_commands.assign(index, *code);
    m_label5->clear();
    if (!text.isEmpty())
        m_label5->setText(m_commands.conflictFor(index));
}

} // namespace Setup
