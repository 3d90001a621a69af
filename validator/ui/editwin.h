#pragma once

#include "text/encoding.h"

#include <QString>
#include <QWidget>

class QToolButton;

namespace ColorMemo {
class TColorMemo;
}

// The validator's own edit window: shows a validated file with the finding's token selected,
// tags drawn in blue, and saves changes back ("Zapisz zmiany"). Modeless; a second jump into the
// same file keeps the memo's text with any unsaved edits.
namespace Validator {

class TEditWin : public QWidget
{
    Q_OBJECT
public:
    explicit TEditWin(QWidget *parent = nullptr);

    // Shows the window for path, loading the file when it is not the one loaded last, and
    // selects [start, end) (character indexes, line breaks counted as two). False when the
    // file could not be loaded (the message was shown; the memo is unchanged).
    bool showRange(const QString &path, qsizetype start, qsizetype end);

    // Saves the memo to the remembered path; false (after the message) when it failed.
    bool SpeedButton1Click();

    const QString &path() const { return m_path; }
    ColorMemo::TColorMemo &memo() { return *m_memo; }
    // The memo's whole text, zero characters included.
    QString memoText() const;

private:
    void setMemoText(const QString &text);

    ColorMemo::TColorMemo *m_memo = nullptr;
    QToolButton *m_save = nullptr;
    QString m_path;
    Text::Encoding m_encoding;
};

} // namespace Validator
