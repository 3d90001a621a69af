#include "report.h"

#include "validator/messagestore.h"

#include <QSaveFile>

namespace Validator::Report {

namespace {

// The locale's long time format without its time zone field ("t", outside quotes).
QString timeFormatWithoutZone(const QLocale &locale)
{
    const QString format = locale.timeFormat(QLocale::LongFormat);
    QString out;
    bool quoted = false;
    for (QChar c : format) {
        if (c == u'\'')
            quoted = !quoted;
        if (!quoted && c == u't')
            continue;
        out += c;
    }
    return out.trimmed();
}

} // namespace

QString dateTimeText(const QDateTime &when, const QLocale &locale)
{
    return locale.toString(when.date(), QLocale::ShortFormat) + u' '
           + locale.toString(when.time(), timeFormatWithoutZone(locale));
}

QString findingLine(const Finding &finding, const QString &sourceName)
{
    return finding.message + u'\t' + QString::number(finding.position) + u'\t' + sourceName;
}

QByteArray reportText(const QList<SourceResult> &sources, const QString &status,
                      const QString &dateTime)
{
    QByteArray out;
    const auto line = [&out](const QString &text) {
        out += text.toUtf8();
        out += "\r\n";
    };
    line(MessageStore::message(MessageStore::ReportHeader, {dateTime}));
    line(QStringLiteral("-----"));
    for (const SourceResult &source : sources) {
        for (const Finding &finding : source.findings)
            line(findingLine(finding, source.name));
    }
    line(QStringLiteral("-----"));
    line(status);
    return out;
}

std::optional<QString> writeReport(const QString &path, const QByteArray &report)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return file.errorString();
    if (file.write(report) != report.size()) {
        const QString error = file.errorString();
        file.cancelWriting();
        return error;
    }
    if (!file.commit())
        return file.errorString();
    return std::nullopt;
}

} // namespace Validator::Report
