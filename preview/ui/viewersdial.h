#pragma once

#include <QDialog>
#include <QStringList>

class QLineEdit;
class QPushButton;

namespace Preview {

// "Dane przeglądarki": the name and program path of one outside browser, for the setup
// dialog's list of browsers. Accepted ("Gotowe!") means: take the edited name and path.
class TViewersDial : public QDialog
{
    Q_OBJECT
public:
    explicit TViewersDial(QWidget *parent = nullptr);

    // Sets both fields and puts the focus into the name.
    void fill(const QString &name, const QString &path);
    QString name() const;
    QString path() const;
    // The names the other browsers already have. Browsers are stored under their names, which
    // the settings compare without regard to case: a second browser of the same name would be
    // lost at the close, so "Gotowe!" refuses it (and an empty name) and the dialog stays open.
    void setTakenNames(const QStringList &names) { m_takenNames = names; }

    void accept() override;

private:
    // The browse button: an executable file chosen in the open dialog goes into the path.
    void browse();

    QLineEdit *m_name;
    QLineEdit *m_path;
    QStringList m_takenNames;
};

} // namespace Preview
