// The projects file on any bytes: the tree read holds its shape (first line a project, no depth
// jump, no line end or bound broken), and writing it and reading that back gives the same tree.
#include "fuzzsupport.h"

#include "filepanel/projectsfile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    FuzzSupport::quietLogs();
    const QByteArrayView bytes = FuzzSupport::bytesOf(data, size);
    const FilePanel::ProjectsRead read = FilePanel::parseProjects(bytes);
    int previous = -1;
    for (const FilePanel::ProjectLine &line : read.lines) {
        FUZZ_CHECK(line.depth >= 0 && line.depth <= previous + 1);
        FUZZ_CHECK(!line.text.isEmpty());
        FUZZ_CHECK(!line.text.contains(u'\r') && !line.text.contains(u'\n'));
        FUZZ_CHECK(line.text.front() != u'\t' && line.text.front() != u' ');
        previous = line.depth;
    }
    if (read.fault)
        FUZZ_CHECK(read.fault->line > 0);

    const FilePanel::ProjectsRead again =
        FilePanel::parseProjects(FilePanel::serializeProjects(read.lines));
    FUZZ_CHECK(!again.fault || again.fault->code == FilePanel::ProjectsFaultCode::LineTooLong);
    if (!again.fault)
        FUZZ_CHECK(again.lines == read.lines);

    // The same bytes through the file: the bounded reader agrees with the parser.
    const QString path = FuzzSupport::writeScratchFile(QStringLiteral("projekty.kavo"), bytes);
    FilePanel::ProjectsFile file(path, path + QStringLiteral(".out"));
    FUZZ_CHECK(file.load().lines == read.lines);
    return 0;
}
