#pragma once

#include <QString>
#include <QStringView>

#include <optional>

namespace Setup {

// The help's topic numbers. Each topic is a page "<n>.html" of the help folder beside
// "index.html".
namespace HelpTopic {
constexpr int GettingStarted = 1;
constexpr int History = 2;
constexpr int Projects = 3;
constexpr int DateDialog = 5;
constexpr int FirstHtmlPage = 10;   // 10 + the index of the insertion toolbar page
constexpr int LastHtmlPage = 20;
constexpr int Licence = 40;
} // namespace HelpTopic

// The context topic of a main window control with that objectName (the file panel 30, projects
// 31, tags 32, snippets 33); none for the others.
std::optional<int> contextTopic(QStringView objectName);
// The topic of a top-level menu of the main window by its objectName ("Pliki1" 50 … "Pomoc1"
// 56); none for other menus.
std::optional<int> menuTopic(QStringView menuName);

// Every topic that some command or context opens, in ascending order: each has its page.
QList<int> knownTopics();

// "<n>.html"; "index.html" without a topic.
QString topicFileName(std::optional<int> topic);

// Which page of the help folder shows a topic: its own page when it is a regular file, else
// the index; found is false when not even the index is a regular file (path is then the
// index's, for the message).
struct HelpPage
{
    QString path;
    bool found = false;
};
HelpPage resolveHelpPage(const QString &helpFolder, std::optional<int> topic);

} // namespace Setup
