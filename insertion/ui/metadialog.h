#pragma once

#include "insertion/structuremarkup.h"

#include <QDialog>
#include <QList>
#include <QStringList>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QTabWidget;

namespace Insertion {

// "<META>kreator": four pages of META fields named by their control names ("_Keywords",
// "__Reply_to" …), the client pull, the no-cache line, and the keyword picker over the keyword
// list. Kept for the run; opens on its first page.
class TMetaDialog : public QDialog
{
    Q_OBJECT
public:
    // keywords: the keyword list; generator: the Generator field's first text.
    TMetaDialog(QWidget *parent, const QStringList &keywords, const QString &generator);

    MetaFields fields() const;
    const QStringList &keywords() const { return m_keywords; }
    bool keywordsChanged() const { return m_keywordsChanged; }

    void addKeyword();
    void deleteKeyword();

protected:
    void showEvent(QShowEvent *event) override;

private:
    QWidget *metaField(QWidget *parent, const char *controlName, bool memo = false);
    QComboBox *metaList(QWidget *parent, const char *controlName, const QStringList &items);

    QTabWidget *m_pages;
    QList<QWidget *> m_metaFields;   // in the table's order
    QPlainTextEdit *m_keywordsMemo = nullptr;
    QComboBox *m_picker;
    QCheckBox *m_pragma;
    QLineEdit *m_delay;
    QLineEdit *m_url;
    QStringList m_keywords;
    bool m_keywordsChanged = false;
};

} // namespace Insertion
