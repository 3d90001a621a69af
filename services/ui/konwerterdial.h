#pragma once

#include "services/converter.h"

#include <QDialog>

#include <functional>

class QListWidget;
class QPushButton;
class QRadioButton;

namespace Services {

// The converter dialog "Konwerter": re-codes the Polish letters of the selection, the active
// page or every open page from one encoding of konfiguracja/znaki.txt to another. The pages are
// reached through ConverterPages, so the dialog knows nothing of the main window.
class TKonwerterDial : public QDialog
{
    Q_OBJECT
public:
    enum class Scope { Selection, ActiveDocument, AllDocuments };

    struct ConverterPages
    {
        // The active page has a selection.
        std::function<bool()> activeHasSelection;
        // Replaces the text of the scope by convert(text), keeps the active page's selection
        // and marks every changed page modified.
        std::function<void(Scope, const std::function<QString(QStringView)> &convert)> convert;
    };

    // Reads the encodings from conversionFilePath (an empty path counts as a missing file) and
    // reports a missing file or bad lines in message boxes.
    TKonwerterDial(const QString &conversionFilePath, ConverterPages pages,
                   QWidget *parent = nullptr);

    // The encodings of the file followed by the built-in plain letters.
    const QList<TConvData> &encodings() const { return m_encodings; }

    void FromListDblClick();
    // Converts and closes; a target that the file does not define, or no source, is reported
    // and the dialog stays open.
    void Button1Click();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void FormCreate(const QString &conversionFilePath);
    void FormShow();

    ConverterPages m_pages;
    QList<TConvData> m_encodings;
    QListWidget *m_fromList = nullptr;
    QListWidget *m_toList = nullptr;
    QRadioButton *m_radioSelection = nullptr;
    QRadioButton *m_radioDocument = nullptr;
    QRadioButton *m_radioAll = nullptr;
    QPushButton *m_convert = nullptr;
};

} // namespace Services
