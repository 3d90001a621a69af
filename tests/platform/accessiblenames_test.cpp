// Controls without a name of their own take their hint's short part when first shown.
#include "platform/ui/accessiblenames.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

TEST(AccessibleNames, NamelessControlsTakeTheirHintsShortPart)
{
    Platform::installAccessibleNames(*qApp);
    Platform::installAccessibleNames(*qApp);   // a second install changes nothing
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    const auto add = [&](QWidget *widget, const QString &toolTip, const QString &statusTip) {
        widget->setToolTip(toolTip);
        widget->setStatusTip(statusTip);
        layout->addWidget(widget);
        return widget;
    };
    auto *iconOnly = add(new QToolButton, QStringLiteral("Nowy|Nowy dokument"), QString());
    auto *statusOnly = add(new QToolButton, QString(), QStringLiteral("Otwórz"));
    auto *withText = new QToolButton;
    withText->setText(QStringLiteral("&Zapisz"));
    add(withText, QStringLiteral("Zapisz dokument"), QString());
    auto *owned = add(new QToolButton, QStringLiteral("Wskazówka"), QString());
    owned->setAccessibleName(QStringLiteral("Nazwa właściciela"));
    auto *field = add(new QLineEdit, QStringLiteral("Adres strony"), QString());
    auto *bare = add(new QToolButton, QString(), QString());
    // Names are given when a control is first shown, so the window must be exposed before anything
    // is checked.
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    // The tool tip's part before the bar becomes the name.
    EXPECT_EQ(Platform::accessibleNameOf(iconOnly), QStringLiteral("Nowy"));
    // With no tool tip, the status tip is used.
    EXPECT_EQ(Platform::accessibleNameOf(statusOnly), QStringLiteral("Otwórz"));
    // The reported name is the button's text without the & mnemonic marker.
    EXPECT_EQ(Platform::accessibleNameOf(withText), QStringLiteral("Zapisz"));
    EXPECT_TRUE(withText->accessibleName().isEmpty());   // its text names it already
    // A name set on the control itself is kept.
    EXPECT_EQ(Platform::accessibleNameOf(owned), QStringLiteral("Nazwa właściciela"));
    EXPECT_EQ(Platform::accessibleNameOf(field), QStringLiteral("Adres strony"));
    // A control with neither tip gets no name.
    EXPECT_TRUE(Platform::accessibleNameOf(bare).isEmpty());
}

} // namespace
