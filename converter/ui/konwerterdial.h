#pragma once

#include "converter/converter.h"

#include <QDialog>


class QListWidget;
class QPushButton;
class QRadioButton;

namespace Converter {

// The converter dialog "Konwerter": asks which Polish letter encoding of
// konfiguracja/znaki.txt the text is in, which one it should be in, and whether the selection,
// the active page or every open page is meant. Accepted, it holds the chosen scope and
// conversion; the converter's commands apply it to the pages.
class TKonwerterDial : public QDialog
{
    Q_OBJECT
public:
    enum class Scope { Selection, ActiveDocument, AllDocuments };

    // Reads the encodings from conversionFilePath (an empty path counts as a missing file) and
    // reports a missing file or bad lines in message boxes.
    explicit TKonwerterDial(const QString &conversionFilePath, QWidget *parent = nullptr);

    // Whether the active page has a selection: the selection scope is offered (and chosen)
    // only then. Set before showing.
    void setSelectionAvailable(bool available) { m_selectionAvailable = available; }
    // After the dialog was accepted: what to convert, and the conversion.
    Scope scope() const { return m_scope; }
    QString convert(QStringView text) const;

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

    bool m_selectionAvailable = false;
    Scope m_scope = Scope::ActiveDocument;
    LetterCodes m_fromCodes{};
    LetterCodes m_toCodes{};
    QList<TConvData> m_encodings;
    QListWidget *m_fromList = nullptr;
    QListWidget *m_toList = nullptr;
    QRadioButton *m_radioSelection = nullptr;
    QRadioButton *m_radioDocument = nullptr;
    QRadioButton *m_radioAll = nullptr;
    QPushButton *m_convert = nullptr;
};

} // namespace Converter
