#pragma once

#include "platform/settingsstore.h"
#include "search/searchpattern.h"
#include "search/ui/searchsteps.h"

#include <QDialog>
#include <QStringList>

#include <optional>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QTabBar;

namespace Search {

// "Znajdź & zamień": a modeless tool window on top that finds and replaces in the active page
// or in every open page. Made on first use and destroyed when hidden; its texts, histories,
// options and position are kept in the settings section "Okna\Znajdź" (restored when it is
// made, written when it is hidden or destroyed). It writes through a store of its own on the
// same file: it may outlive the window's store while the window is torn down.
class TSearchDial : public QDialog
{
    Q_OBJECT
public:
    TSearchDial(const Platform::SettingsStore &settings, SearchSteps &steps, QWidget *parent);
    ~TSearchDial() override;

    // Tab 0 "Znajdź" or 1 "Zamień", its controls shown, then the dialog shown with the search
    // box focused and its text selected.
    void showTab(int tab);

    void FindBtnClick();
    void ReplBtnClick();
    void FindAllBtnClick();
    void ReplAllBtnClick();

    // The client heights with the options shown and hidden.
    static constexpr int kHeightWithOptions = 313;
    static constexpr int kHeightWithoutOptions = 232;

    static const QString kSection;

Q_SIGNALS:
    // The dialog was hidden; it deletes itself next.
    void hidden();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void reject() override;

private:
    void build();
    void ZZTabsChange();
    void OptBtnClick();
    // Enabling and the option summaries, after every option click and after restoring.
    void ZakresAktClick();
    void restoreSettings();
    void saveSettings();
    // Compiles the search text with the options; shows the engine's error and selects its
    // character in the search box when it fails. On success the text joins the history.
    std::optional<SearchPattern> prepare();
    SearchRequest request() const;
    void rememberReplacement();

    Platform::SettingsStore m_settings;
    SearchSteps &m_steps;
    QStringList m_findHistory;
    QStringList m_replHistory;
    bool m_saved = false;

    QTabBar *m_tabs = nullptr;
    QLabel *m_findLbl = nullptr;
    QComboBox *m_findCombo = nullptr;
    QLabel *m_replLbl = nullptr;
    QComboBox *m_replCombo = nullptr;
    QLabel *m_findOpt = nullptr;
    QLabel *m_replOpt = nullptr;
    QPushButton *m_findBtn = nullptr;
    QPushButton *m_findAllBtn = nullptr;
    QPushButton *m_replBtn = nullptr;
    QPushButton *m_replAllBtn = nullptr;
    QGroupBox *m_zakres = nullptr;
    QRadioButton *m_zakresAkt = nullptr;
    QRadioButton *m_zakresWsz = nullptr;
    QGroupBox *m_options = nullptr;
    QCheckBox *m_wyszCase = nullptr;
    QCheckBox *m_wyszSel = nullptr;
    QCheckBox *m_uzReg = nullptr;
    QCheckBox *m_uzDot = nullptr;
    QCheckBox *m_uzSS = nullptr;
    QCheckBox *m_uzPodglad = nullptr;
    QPushButton *m_optBtn = nullptr;
    QPushButton *m_button5 = nullptr;
};

} // namespace Search
