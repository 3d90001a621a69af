// The main window's commands of the text services: the character-set converter.
#include "editor/ui/editorpage.h"
#include "editor/ui/mainwindow.h"
#include "editor/ui/notebook.h"

#include "colormemo/ui/memotext.h"
#include "platform/programfolders.h"
#include "services/ui/konwerterdial.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <QToolButton>

namespace Editor {

void TOknoGl::buildServiceCommands()
{
    m_menuOgonki = new QMenu(QStringLiteral("&Ogonki"), this);
    m_menuOgonki->setObjectName(QStringLiteral("Ogonki1"));
    menuBar()->insertMenu(m_menuKonfiguracja->menuAction(), m_menuOgonki);

    const QString caption = QStringLiteral("Ko&nwersja...");
    const QString hint = QStringLiteral("Konwerter kodowań polskich liter");
    auto *konwersja1 = new QAction(caption, this);
    konwersja1->setObjectName(QStringLiteral("Konwersja1"));
    konwersja1->setStatusTip(hint);
    connect(konwersja1, &QAction::triggered, this, &TOknoGl::Konwersja1Click);
    m_menuOgonki->addAction(konwersja1);

    auto *konwersja2 = new QAction(caption, this);
    konwersja2->setObjectName(QStringLiteral("Konwersja2"));
    konwersja2->setStatusTip(hint);
    connect(konwersja2, &QAction::triggered, this, &TOknoGl::Konwersja1Click);
    m_editorPopup->addSeparator();
    m_editorPopup->addAction(konwersja2);

    auto *button = new QToolButton(m_tbarRozne);
    button->setObjectName(QStringLiteral("BtnConv"));
    button->setText(QStringLiteral("ĄĆ"));
    button->setToolTip(hint);
    button->setStatusTip(hint);
    button->setAutoRaise(true);
    connect(button, &QToolButton::clicked, this, &TOknoGl::Konwersja1Click);
    m_tbarRozne->addWidget(button);
}

void TOknoGl::Konwersja1Click()
{
    if (!m_konwerterDial) {
        Services::TKonwerterDial::ConverterPages pages;
        pages.activeHasSelection = [this] {
            const TEditor *page = CurrentEditor();
            return page && page->memoText().selectionLength() > 0;
        };
        pages.convert = [this](Services::TKonwerterDial::Scope scope,
                               const std::function<QString(QStringView)> &convert) {
            TEditor *active = CurrentEditor();
            if (!active)
                return;
            ColorMemo::MemoText &activeText = active->memoText();
            const qint64 selStart = activeText.selectionStart();
            const qint64 selLength = activeText.selectionLength();
            const auto convertWhole = [&convert](TEditor *page) {
                const QString text = page->pageText();
                const QString converted = convert(text);
                if (converted == text)
                    return;
                page->TakeUndoSnapshot();
                page->setPageText(converted);
                page->setModified(true);
            };
            switch (scope) {
            case Services::TKonwerterDial::Scope::Selection: {
                const QString selected = activeText.selectedText();
                const QString converted = convert(selected);
                if (converted != selected) {
                    active->TakeUndoSnapshot();
                    activeText.replaceSelection(converted);
                    active->setModified(true);
                }
                break;
            }
            case Services::TKonwerterDial::Scope::ActiveDocument:
                convertWhole(active);
                break;
            case Services::TKonwerterDial::Scope::AllDocuments:
                for (int i = 0; i < notebook()->count(); ++i) {
                    if (auto *page = qobject_cast<TEditor *>(notebook()->page(i)))
                        convertWhole(page);
                }
                break;
            }
            // The letters keep their number of characters, so the selection covers the same
            // text as before.
            activeText.setSelection(selStart, selLength);
        };
        m_konwerterDial = new Services::TKonwerterDial(
            Platform::ProgramFolders::find(QStringLiteral("konfiguracja/znaki.txt")),
            std::move(pages), this);
    }
    m_konwerterDial->exec();
}

} // namespace Editor
