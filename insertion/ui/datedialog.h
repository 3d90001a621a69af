#pragma once

#include <QDateTime>
#include <QDialog>

#include <functional>

class QLabel;
class QLineEdit;
class QListWidget;
class QRadioButton;

namespace Platform {
class SettingsStore;
}

namespace Insertion {

// "Wstaw datę i czas": the moment in eight formats, or in a format of the user's, remembered
// in the settings section "Okna\Date". Made anew for every use, so the list and the sample
// show the moment it was opened.
class TDateDialog : public QDialog
{
    Q_OBJECT
public:
    TDateDialog(QWidget *parent, Platform::SettingsStore &settings,
                const QDateTime &moment = QDateTime::currentDateTime());
    ~TDateDialog() override;

    // The text to insert: the selected list entry, or the sample of the user's format.
    QString chosenText() const;
    // What "Pomoc" runs (the help's page of this dialog).
    void setHelp(std::function<void()> help) { m_help = std::move(help); }

private:
    void updateSample();
    void updateSides();

    Platform::SettingsStore &m_settings;
    QDateTime m_moment;
    QRadioButton *m_fromList;
    QRadioButton *m_custom;
    QListWidget *m_list;
    QLineEdit *m_format;
    QLabel *m_sample;
    std::function<void()> m_help;
};

} // namespace Insertion
