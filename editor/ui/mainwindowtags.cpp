// The main window's tag panel: the tag list on the "Tagi" sheet and what selecting a tag shows.
#include "editor/ui/editorpage.h"
#include "editor/ui/mainwindow.h"

#include "editor/charsets.h"
#include "editor/filereferences.h"
#include "platform/setupoptions.h"
#include "tags/inifile.h"
#include "tags/tagdefinitions.h"
#include "tags/ui/taglist.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QSaveFile>
#include <QSplitter>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QVBoxLayout>

namespace Editor {

namespace {

const QString kHintFileName = QStringLiteral("~KAVO$Hint.HTML");
constexpr int TagiSheet = 2; // "Tagi" is the third sheet of NbUslug

} // namespace

void TOknoGl::buildTagPanel()
{
    auto *listHolder = m_splitter3->findChild<QWidget *>(QStringLiteral("TgPanelListy"));
    auto *listLayout = new QVBoxLayout(listHolder);
    listLayout->setContentsMargins(0, 0, 0, 0);
    m_tagPanel = new Tags::TagListPanel(listHolder);
    listLayout->addWidget(m_tagPanel);
    connect(m_tagPanel, &Tags::TagListPanel::tagSelected, this,
            [this](const QString &caption) { TgListSelectItem(caption); });

    auto *descriptionLayout = new QVBoxLayout(m_tgPodOpisemTaga);
    descriptionLayout->setContentsMargins(2, 2, 2, 2);
    m_tagiZnacznik = new QLabel(m_tgPodOpisemTaga);
    m_tagiZnacznik->setObjectName(QStringLiteral("TagiZnacznik"));
    QFont bold = m_tagiZnacznik->font();
    bold.setBold(true);
    m_tagiZnacznik->setFont(bold);
    m_tagiOpis = new QLabel(m_tgPodOpisemTaga);
    m_tagiOpis->setObjectName(QStringLiteral("TagiOpis"));
    m_tagiOpis->setWordWrap(true);
    m_tagiOpis->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    descriptionLayout->addWidget(m_tagiZnacznik);
    descriptionLayout->addWidget(m_tagiOpis, 1);

    auto *insertTag = new QAction(QStringLiteral("Wstaw &znacznik..."), this);
    insertTag->setObjectName(QStringLiteral("EPopWstZnacz"));
    connect(insertTag, &QAction::triggered, this, &TOknoGl::EPopWstZnaczClick);
    m_editorPopup->addAction(insertTag);
}

void TOknoGl::fillTagList()
{
    m_tagPanel->fill(*TagsIni);
    TagNames = Tags::tagNames(*TagsIni);
}

void TOknoGl::EPopWstZnaczClick()
{
    m_nbUslug->setCurrentIndex(TagiSheet);
    m_tagPanel->showPage(Tags::TagListPanel::InsertPage);
}

QString TOknoGl::temporaryFolder()
{
    if (!m_temporaryDir) {
        // QTemporaryDir makes the folder with mode 0700 under a fresh random name.
        m_temporaryDir = std::make_unique<QTemporaryDir>(QDir::tempPath()
                                                         + QStringLiteral("/tagora-XXXXXX"));
        if (!m_temporaryDir->isValid())
            return QString();
    }
    return FileReferences::withTrailingSlash(m_temporaryDir->path());
}

void TOknoGl::TgListSelectItem(const QString &caption)
{
    if (caption.isEmpty())
        return;
    m_tagiZnacznik->setText(QStringLiteral("Tag: <") + caption + QLatin1Char('>'));
    m_tagiOpis->setText(Tags::tagDescription(*TagsIni, caption));

    // The one-line sample page that shows the tag's formatting in the tag preview.
    const TEditor *page = CurrentEditor();
    const QString folder = FileReferences::DocumentFolder(page ? page->FileName : QString(),
                                                          QString(), temporaryFolder());
    if (folder.isEmpty())
        return;
    const QString path = folder + kHintFileName;
    const bool existed = QFileInfo::exists(path);
    const QString line = QStringLiteral("<html><head><META HTTP-EQUIV=\"Content-type\" "
                                        "CONTENT=\"text/html;charset=windows-1250\"></head><body><")
                         + caption + QLatin1Char('>')
                         + m_options.text(QStringLiteral("_PdText"));
    // Written under a temporary name and renamed over the old page, so a link planted under the
    // page's name is replaced, never followed.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return;
    file.write(Charsets::encode(Charsets::Charset::Windows1250, line));
    if (!file.commit())
        return;
    if (!existed)
        TempFiles.append(path);
    // The preview engine shows the page here once it is part of the build.
}

} // namespace Editor
