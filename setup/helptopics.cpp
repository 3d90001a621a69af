#include "helptopics.h"

#include <QDir>
#include <QFileInfo>

#include <array>

namespace Setup {

namespace {

struct Named
{
    const char16_t *name;
    int topic;
};

constexpr std::array kContexts = {
    Named{u"ShPliki", 30},    Named{u"FolderyTree", 30}, Named{u"FiltrPlikow", 30},
    Named{u"ZbioryView", 30}, Named{u"ShProjekty", 31},  Named{u"ShTagi", 32},
    Named{u"TgPodBrowserem", 32}, Named{u"ShWstawki", 33}, Named{u"WstawkiTree", 33},
};

constexpr std::array kMenus = {
    Named{u"Pliki1", 50}, Named{u"Edycja1", 51},        Named{u"Wstaw1", 52},
    Named{u"HTML1", 53},  Named{u"Ogonki1", 54},        Named{u"Konfiguracja1", 55},
    Named{u"Pomoc1", 56},
};

template<size_t N>
std::optional<int> lookUp(const std::array<Named, N> &table, QStringView name)
{
    for (const Named &entry : table) {
        if (name == QStringView(entry.name))
            return entry.topic;
    }
    return std::nullopt;
}

bool isRegularFile(const QString &path)
{
    // A link to a regular file counts; a folder, FIFO or device never does.
    const QFileInfo info(path);
    return info.exists() && info.isFile();
}

} // namespace

std::optional<int> contextTopic(QStringView objectName)
{
    return lookUp(kContexts, objectName);
}

std::optional<int> menuTopic(QStringView menuName)
{
    return lookUp(kMenus, menuName);
}

QList<int> knownTopics()
{
    QList<int> topics = {HelpTopic::GettingStarted, HelpTopic::History, HelpTopic::Projects,
                         HelpTopic::DateDialog};
    for (int topic = HelpTopic::FirstHtmlPage; topic <= HelpTopic::LastHtmlPage; ++topic)
        topics.append(topic);
    for (const Named &entry : kContexts) {
        if (!topics.contains(entry.topic))
            topics.append(entry.topic);
    }
    topics.append(HelpTopic::Licence);
    for (const Named &entry : kMenus)
        topics.append(entry.topic);
    return topics;
}

QString topicFileName(std::optional<int> topic)
{
    return topic ? QString::number(*topic) + QStringLiteral(".html")
                 : QStringLiteral("index.html");
}

HelpPage resolveHelpPage(const QString &helpFolder, std::optional<int> topic)
{
    const QDir folder(helpFolder);
    if (topic) {
        const QString page = folder.filePath(topicFileName(topic));
        if (isRegularFile(page))
            return {page, true};
    }
    const QString index = folder.filePath(topicFileName(std::nullopt));
    return {index, isRegularFile(index)};
}

} // namespace Setup
