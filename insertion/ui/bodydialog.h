#pragma once

#include "insertion/structuremarkup.h"

#include <QDialog>

#include <array>
#include <functional>

class QFrame;
class QLabel;
class QLineEdit;

namespace Insertion {

class ColorDropDown;

// "Sekcja <BODY> (estetyka dokumentu)": five colours with a preview of them, and a background
// picture. Kept for the run; every showing starts from the defaults.
class TBodyDialog : public QDialog
{
    Q_OBJECT
public:
    // backgroundReference: the reference to a chosen background picture (with its notices).
    TBodyDialog(QWidget *parent, std::function<QString(const QString &)> backgroundReference);

    // Every colour "Domyślny", the preview at its defaults, no background.
    void resetAll();
    BodyFields fields() const;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void updatePreview();
    void browseBackground();

    std::function<QString(const QString &)> m_backgroundReference;
    // Background, text, link, active link, visited link.
    std::array<ColorDropDown *, 5> m_colors{};
    QFrame *m_preview;
    std::array<QLabel *, 4> m_samples{};
    QLineEdit *m_background;
};

} // namespace Insertion
