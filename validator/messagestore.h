#pragma once

#include <QString>
#include <QStringView>

#include <initializer_list>

// The validator's user-facing texts, kept in one store addressed by number, and the printf-style
// formatting through which every message of the validator passes.
namespace Validator::MessageStore {

// Numbers of the store's texts. Number 6 is not used.
enum Text : int {
    TagsFileMissing = 0, // %s = program folder with a trailing separator
    TagsFileMissingCaption = 1,
    StartStatus = 2,
    PluginHint = 3,
    NoSuchDocument = 4,
    NoSuchDocumentCaption = 5,
    SelectFailed = 7,
    SelectFailedCaption = 8,
    ValidatingSource = 9, // %s = source
    CannotLoadFile = 10,
    ErrorCaption = 11,
    UnmatchedClosingTag = 12, // %s = target, for example "<td"
    NestingError = 13,        // %s = unclosed token's name, %s = target
    NotInStandard = 14,       // %s = name without "<"
    Deprecated = 15,
    ExplorerSpecific = 16,
    NetscapeSpecific = 17,
    ClearingList = 18,
    FolderSummary = 19, // %s = files, %s = findings
    SourceSummary = 20, // %s = source, %s = findings
    ChooseFolderTitle = 21,
    FolderNotProcessable = 22,
    ReportHeader = 23, // %s = date and time
};

constexpr int TextCount = 24;

// Size of the buffer that a formatted message is written into, terminator included. The buffer
// holds bytes of the locale's charset (UTF-8), so a result longer than FormatBufferSize - 1
// bytes is cut there, at the last whole character.
constexpr int FormatBufferSize = 1024;

// The text of number; empty for a number the store does not hold.
QString text(int number);

// pattern with each "%s" replaced by the next argument in order ("%%" gives "%"; other "%"
// sequences stay as they are; a "%s" without an argument left gives nothing), cut to the
// buffer size.
QString format(QStringView pattern, std::initializer_list<QStringView> arguments);

// format() applied to store text number.
QString message(int number, std::initializer_list<QStringView> arguments = {});

// Cuts text so that its UTF-8 form fits the formatting buffer with its terminator.
QString cutToBuffer(QString text);

} // namespace Validator::MessageStore
