/*
 * Builds the tag side panel: two exclusive toggle buttons switch a two-page stack, whose second
 * page holds a two-column tree of tags filled from the tag definitions. Below the stack sits a bar
 * of two insert buttons, shown only on that second page. Each item keeps its section name under a
 * private data role, and every insert signal carries that name rather than the shown caption. Page
 * switching runs both ways: button clicks call showPage, and the stack's currentChanged drives
 * pageChanged, which re-checks the buttons and shows or hides the insert bar. Enter and
 * Shift+Enter in the list are caught by an event filter and turned into the same insert signals as
 * the buttons.
 */
#include "tags/ui/taglist.h"

#include "tags/tagdefinitions.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIcon>
#include <QKeyEvent>
#include <QPainter>
#include <QPixmap>
#include <QStackedWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace Tags {

namespace {

// Role under which column 0 of each item stores its section name; read back by selectedSection,
// the list's signals and the event filter.
constexpr int SectionRole = Qt::UserRole + 1;
// Number of rows in statusIcon's table; status values 0 to 4 are drawn, any other gives a null
// icon.
constexpr int StatusCount = 5;

// Makes a checkable, auto-raised tool button with the same hint as tool tip and status tip; the
// caller adds it to the exclusive group.
QToolButton *pageButton(QWidget *parent, const char *name, const QString &text,
                        const QString &hint)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setText(text);
    button->setToolTip(hint);
    button->setStatusTip(hint);
    button->setCheckable(true);
    button->setAutoRaise(true);
    return button;
}

} // namespace

QIcon TagListPanel::statusIcon(int status)
{
    // A coloured disc per standing, with a letter for the browser-specific ones.
    struct Look
    {
        QColor fill;
        const char *letter;
    };
    // Indexed directly by status, so the order of the rows is the order of the status values;
    // being static, the table is built once.
    static const Look looks[StatusCount] = {{QColor(0x2e, 0x8b, 0x57), ""},
                                            {QColor(0xd2, 0x69, 0x1e), "!"},
                                            {QColor(0x90, 0x90, 0x90), ""},
                                            {QColor(0x1e, 0x5a, 0xc8), "e"},
                                            {QColor(0x80, 0x30, 0xa0), "n"}};
    // An out-of-range status, e.g. -1 or 5, returns a null QIcon, so the item shows no icon.
    if (status < 0 || status >= StatusCount)
        return QIcon();
    // A new QPixmap's contents are undefined, so it is cleared to transparent before the 12-pixel
    // disc is drawn with a 2-pixel margin on each side.
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(looks[status].fill);
    painter.drawEllipse(QRectF(2, 2, 12, 12));
    painter.setPen(Qt::white);
    QFont font = painter.font();
    font.setPixelSize(10);
    font.setBold(true);
    painter.setFont(font);
    // An empty letter draws nothing and leaves the plain disc.
    painter.drawText(QRect(0, 0, 16, 16), Qt::AlignCenter, QString::fromLatin1(looks[status].letter));
    return QIcon(pixmap);
}

TagListPanel::TagListPanel(QWidget *parent) : QWidget(parent)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);

    auto *buttons = new QHBoxLayout;
    m_editButton = pageButton(this, "BtnEdycjaTaga", QStringLiteral("Edycja"),
                              QStringLiteral("Edycja znacznika"));
    m_insertButton = pageButton(this, "BtnWstawTaga", QStringLiteral("Wstawianie"),
                                QStringLiteral("Lista znaczników do wstawiania"));
    // Exclusive group: checking one page button unchecks the other, so pageButtonClicked can read
    // just the insert button's state.
    auto *group = new QButtonGroup(this);
    group->setExclusive(true);
    group->addButton(m_editButton);
    group->addButton(m_insertButton);
    buttons->addWidget(m_editButton);
    buttons->addWidget(m_insertButton);
    buttons->addStretch();
    layout->addLayout(buttons);

    m_notebook = new QStackedWidget(this);
    m_notebook->setObjectName(QStringLiteral("TgNotebook1"));
    m_editPage = new QWidget(m_notebook);
    m_editPage->setObjectName(QStringLiteral("TgEdycja"));
    m_editPage->setWindowTitle(QStringLiteral("Edycja"));
    auto *insertPage = new QWidget(m_notebook);
    insertPage->setObjectName(QStringLiteral("TgWstawianie"));
    insertPage->setWindowTitle(QStringLiteral("Wstawianie"));
    auto *insertLayout = new QVBoxLayout(insertPage);
    insertLayout->setContentsMargins(0, 0, 0, 0);

    m_tagList = new QTreeWidget(insertPage);
    m_tagList->setObjectName(QStringLiteral("TgList"));
    m_tagList->setColumnCount(2);
    m_tagList->setHeaderLabels({QStringLiteral("Znacznik"), QStringLiteral("Grupa")});
    m_tagList->setColumnWidth(0, 80);
    m_tagList->setColumnWidth(1, 80);
    m_tagList->setRootIsDecorated(false);
    m_tagList->setUniformRowHeights(true);
    m_tagList->setSelectionMode(QAbstractItemView::SingleSelection);
    m_tagList->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_tagList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_tagList->setIconSize(QSize(16, 16));
    // The panel filters the list's key presses so that Enter and Shift+Enter become insert
    // requests (see eventFilter).
    m_tagList->installEventFilter(this);
    insertLayout->addWidget(m_tagList);

    // Added in this order so index 0 is EditPage and index 1 is InsertPage, as the Page enum and
    // pageChanged assume.
    m_notebook->addWidget(m_editPage);
    m_notebook->addWidget(insertPage);
    // Stretch 1: the stack takes the spare height, while the button rows keep their size hint.
    layout->addWidget(m_notebook, 1);

    m_insertButtons = new QWidget(this);
    m_insertButtons->setObjectName(QStringLiteral("TgPanelWstawiania"));
    auto *buttonsLayout = new QHBoxLayout(m_insertButtons);
    buttonsLayout->setContentsMargins(0, 0, 0, 0);
    auto *asTag = new QToolButton(m_insertButtons);
    asTag->setObjectName(QStringLiteral("BtnWstJakoTag"));
    asTag->setText(QStringLiteral("<>"));
    asTag->setToolTip(tr("Wstaw jako znacznik (Enter)"));
    asTag->setStatusTip(asTag->toolTip());
    auto *asStyle = new QToolButton(m_insertButtons);
    asStyle->setObjectName(QStringLiteral("BtnWstawJakoStyl"));
    asStyle->setText(QStringLiteral("{ }"));
    asStyle->setToolTip(tr("Wstaw jako definicję stylu (Shift+Enter)"));
    asStyle->setStatusTip(asStyle->toolTip());
    buttonsLayout->addWidget(asTag);
    buttonsLayout->addWidget(asStyle);
    buttonsLayout->addStretch();
    layout->addWidget(m_insertButtons);
    // The buttons act only while an item is both current and selected; selectedSection returns
    // empty otherwise.
    connect(asTag, &QToolButton::clicked, this, [this] {
        if (!selectedSection().isEmpty())
            Q_EMIT insertTagRequested(selectedSection());
    });
    connect(asStyle, &QToolButton::clicked, this, [this] {
        if (!selectedSection().isEmpty())
            Q_EMIT insertStyleRequested(selectedSection());
    });

    connect(m_editButton, &QToolButton::clicked, this, &TagListPanel::pageButtonClicked);
    connect(m_insertButton, &QToolButton::clicked, this, &TagListPanel::pageButtonClicked);
    connect(m_notebook, &QStackedWidget::currentChanged, this, &TagListPanel::pageChanged);
    connect(m_tagList, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem *current) {
                // Current is null when the list is cleared or loses its current item; no
                // tagSelected is sent then.
                if (current)
                    Q_EMIT tagSelected(current->text(0), current->data(0, SectionRole).toString());
            });
    // A double click uses the clicked item directly, whatever the selection state.
    connect(m_tagList, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem *item) {
        Q_EMIT insertTagRequested(item->data(0, SectionRole).toString());
    });
    // The first addWidget made page 0 current before currentChanged was connected, so the initial
    // state is applied here: the edit button is checked and the insert bar hidden.
    pageChanged(m_notebook->currentIndex());
}

void TagListPanel::fill(const IniFile &ini)
{
    // Clearing deletes the old items; currentItemChanged then reports null, so no tagSelected is
    // sent.
    m_tagList->clear();
    QList<QTreeWidgetItem *> items;
    // One top-level item per row returned by tagListRows; their order here does not matter because
    // of the sort below.
    for (const TagListRow &row : tagListRows(ini)) {
        auto *item = new QTreeWidgetItem({row.caption, row.group});
        item->setIcon(0, statusIcon(row.status));
        item->setData(0, SectionRole, row.sectionName);
        items.append(item);
    }
    m_tagList->addTopLevelItems(items);
    // Sorting is not enabled on the view, so this one-time sort by the caption column sets the
    // order of the items.
    m_tagList->sortItems(0, Qt::AscendingOrder);
}

int TagListPanel::currentPage() const
{
    return m_notebook->currentIndex();
}

void TagListPanel::showPage(int page)
{
    // A change of page reaches pageChanged through currentChanged; asking for the page already
    // shown emits nothing.
    m_notebook->setCurrentIndex(page);
}

QString TagListPanel::selectedCaption() const
{
    const QTreeWidgetItem *item = m_tagList->currentItem();
    // The current item may exist without being selected, e.g. after a Ctrl+click deselects it, so
    // both are checked.
    return item && item->isSelected() ? item->text(0) : QString();
}

QString TagListPanel::selectedSection() const
{
    const QTreeWidgetItem *item = m_tagList->currentItem();
    return item && item->isSelected() ? item->data(0, SectionRole).toString() : QString();
}

void TagListPanel::pageButtonClicked()
{
    // Once one button is checked the group keeps exactly one checked, so the insert button's state
    // alone decides the page.
    showPage(m_insertButton->isChecked() ? InsertPage : EditPage);
}

void TagListPanel::pageChanged(int page)
{
    m_editButton->setChecked(page == EditPage);
    m_insertButton->setChecked(page == InsertPage);
    // The bar shows only on the insert page; when hidden on the edit page it takes no space in the
    // layout.
    if (m_insertButtons)
        m_insertButtons->setVisible(page == InsertPage);
}

bool TagListPanel::eventFilter(QObject *watched, QEvent *event)
{
    // Only key presses on the list are handled; everything else goes to the base filter.
    if (watched == m_tagList && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        // Key_Return is the main Enter key and Key_Enter the keypad one; both act the same.
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
            && m_tagList->currentItem()) {
            // Unlike the buttons, this uses the current item even when it is not selected.
            const QString section = m_tagList->currentItem()->data(0, SectionRole).toString();
            if (key->modifiers() & Qt::ShiftModifier)
                Q_EMIT insertStyleRequested(section);
            else
                Q_EMIT insertTagRequested(section);
            // Returning true consumes the key, so the tree does not also act on Enter.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace Tags
