#pragma once

#include <QDialog>
#include <QLineEdit>

class QLabel;
class QListWidget;
class QTreeWidget;

namespace Setup {

class ShortcutCommands;

// The shortcut field: read-only, it takes every key pressed in it (Enter and Escape too) and
// hands it on instead of typing; only Tab and Shift+Tab alone move the focus on.
class ShortcutField : public QLineEdit
{
    Q_OBJECT
public:
    explicit ShortcutField(QWidget *parent = nullptr);

Q_SIGNALS:
    void keyPressed(int key, Qt::KeyboardModifiers modifiers);

protected:
    bool event(QEvent *event) override;
};

// "Skróty klawiszowe": the main menu's top-level menus as categories, the chosen category's
// commands, and the shortcut field that gives the chosen command the key pressed in it.
class TShortcutsDial : public QDialog
{
    Q_OBJECT
public:
    TShortcutsDial(ShortcutCommands &commands, QWidget *parent = nullptr);

    void KategorieChange();
    void PoleceniaClick();
    void ShortcutKeyDown(int key, Qt::KeyboardModifiers modifiers);

protected:
    void showEvent(QShowEvent *event) override;

private:
    // The index in the commands of the chosen line of Polecenia; -1 for none.
    qsizetype chosenCommand() const;

    ShortcutCommands &m_commands;
    QTreeWidget *m_kategorie;
    QListWidget *m_polecenia;
    QLabel *m_label3;
    ShortcutField *m_shortcut;
    QLabel *m_label5;
};

} // namespace Setup
