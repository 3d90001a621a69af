#pragma once

#include <QDialog>

class QComboBox;
class QLineEdit;
class QPlainTextEdit;

namespace Insertion {

// "Odnośnik daleki": an address put together from its parts (or typed whole), a target frame,
// the link's text and a status bar hint. One dialog for the whole run: the protocol and target
// keep their text between showings, a typed target joins the list.
class TFarLinkDialog : public QDialog
{
    Q_OBJECT
public:
    explicit TFarLinkDialog(QWidget *parent);

    // Prepares a showing: the edit fields emptied, the link text set.
    void prepare(const QString &linkText);

    QString address() const;
    QString target() const;
    QString linkText() const;
    QString statusText() const;

private:
    void updateAddress();

    QComboBox *m_protocol;
    QLineEdit *m_server;
    QLineEdit *m_port;
    QLineEdit *m_path;
    QLineEdit *m_anchor;
    QLineEdit *m_address;
    QComboBox *m_target;
    QPlainTextEdit *m_text;
    QLineEdit *m_status;
};

} // namespace Insertion
