#pragma once

#include <QDialog>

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

private:
    // The browse button: an executable file chosen in the open dialog goes into the path.
    void browse();

    QLineEdit *m_name;
    QLineEdit *m_path;
};

} // namespace Preview
