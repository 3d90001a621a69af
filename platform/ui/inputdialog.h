#pragma once

#include <QDialog>

#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace Platform {

// The small input prompt: one label, one edit field (focused when shown), "OK" and "Anuluj",
// centred on the screen. The caller sets caption, label and initial text; OK gives the edited
// text, "Anuluj" gives nothing.
class TInputDialog : public QDialog
{
    Q_OBJECT
public:
    explicit TInputDialog(QWidget *parent = nullptr);

    std::optional<QString> ask(const QString &caption, const QString &label,
                               const QString &initialText);
    // The query form: the answer is cut to maxLength characters.
    std::optional<QString> query(const QString &caption, const QString &label,
                                 const QString &initialText, int maxLength);

    QLineEdit *edit() const { return m_edit; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    std::optional<QString> run(const QString &caption, const QString &label,
                               const QString &initialText, int maxLength);

    QLabel *m_label;
    QLineEdit *m_edit;
    QPushButton *m_ok;
    QPushButton *m_cancel;
};

} // namespace Platform
