// Qt's own dialogs speak Polish once the programs' start has loaded Qt's catalogue.
#include "platform/qttranslations.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QMessageBox>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

TEST(QtTranslations, StandardButtonsSpeakPolish)
{
    // Without the catalogue the standard buttons are English; the start loads it.
    QDialogButtonBox before(QDialogButtonBox::Cancel);
    EXPECT_EQ(before.button(QDialogButtonBox::Cancel)->text(), QStringLiteral("Cancel"));

    ASSERT_TRUE(Platform::installQtTranslations(*qApp))
        << "Qt's Polish catalogue (qt6-translations-l10n) is not installed";
    QDialogButtonBox box(QDialogButtonBox::Save | QDialogButtonBox::Cancel);
    EXPECT_EQ(box.button(QDialogButtonBox::Save)->text().remove(u'&'), QStringLiteral("Zachowaj"));
    EXPECT_EQ(box.button(QDialogButtonBox::Cancel)->text().remove(u'&'), QStringLiteral("Anuluj"));
    QMessageBox question(QMessageBox::Question, QStringLiteral("Pytanie"), QStringLiteral("?"),
                         QMessageBox::Yes | QMessageBox::No);
    EXPECT_EQ(question.button(QMessageBox::Yes)->text().remove(u'&'), QStringLiteral("Tak"));
    EXPECT_EQ(question.button(QMessageBox::No)->text().remove(u'&'), QStringLiteral("Nie"));
}

} // namespace
