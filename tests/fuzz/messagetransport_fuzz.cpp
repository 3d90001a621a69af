// A plug-in request on any bytes: the first 12 are the request's header, the rest the block
// that came with it, in a memfd as the server receives it. The block is read as the editor's
// handlers read it (its whole bytes, its zero-terminated text, the wrap request's two texts,
// that text as page text with CR LF breaks) and written as an answer is, never past its size.
#include "fuzzsupport.h"

#include "text/linebreaks.h"
#include "platform/messagetransport.h"
#include "plugins/pluginmessages.h"

#include <QtEndian>

#include <sys/mman.h>
#include <unistd.h>

using Platform::MessageBlock;

namespace {

bool writeAll(int fd, QByteArrayView bytes)
{
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, size_t(bytes.size() - done));
        if (n <= 0)
            return false;
        done += n;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    FuzzSupport::quietLogs();
    const QByteArrayView input = FuzzSupport::bytesOf(data, size);
    constexpr qsizetype kHeader = Platform::MessageTransport::RequestHeaderSize;
    const std::optional<Platform::MessageRequest> request
        = Platform::MessageTransport::parseRequestHeader(
            input.first(std::min(input.size(), kHeader)));
    FUZZ_CHECK(request.has_value() == (input.size() >= kHeader));
    if (!request)
        return 0;
    FUZZ_CHECK(request->message == qFromLittleEndian<quint32>(input.data()));
    FUZZ_CHECK(request->wParam == qFromLittleEndian<quint32>(input.data() + 4));
    FUZZ_CHECK(request->lParam == qFromLittleEndian<qint32>(input.data() + 8));
    FUZZ_CHECK(request->block == nullptr);
    FUZZ_CHECK(!Platform::MessageTransport::parseRequestHeader(input.first(kHeader - 1)));

    // The block: the rest of the input, and as many zero bytes after it as the low bits of
    // wParam say (a client may make its block larger than its text).
    const QByteArrayView content = input.sliced(kHeader);
    const qsizetype padding = request->wParam % 8192;
    const int fd = ::memfd_create("fuzzblock", MFD_CLOEXEC);
    FUZZ_CHECK(fd >= 0);
    MessageBlock block(fd);
    FUZZ_CHECK(writeAll(fd, content) && ::ftruncate(fd, off_t(content.size() + padding)) == 0);
    const QByteArray whole = content.toByteArray() + QByteArray(padding, '\0');

    FUZZ_CHECK(block.isValid());
    FUZZ_CHECK(block.size() == whole.size());
    FUZZ_CHECK(block.bytes() == whole);
    const QByteArray text = block.text();
    FUZZ_CHECK(text == Plugins::blockText(whole));
    FUZZ_CHECK(!text.contains('\0') && whole.startsWith(text));

    // The wrap request's two texts: the first is the block's text, the second follows its zero
    // and never reaches past the block.
    const Plugins::WrapTexts wrap = Plugins::wrapBlockTexts(whole);
    FUZZ_CHECK(wrap.before == text);
    FUZZ_CHECK(!wrap.after.contains('\0'));
    if (text.size() < whole.size()) {
        FUZZ_CHECK(whole.sliced(text.size() + 1).startsWith(wrap.after));
    } else {
        FUZZ_CHECK(wrap.after.isEmpty());
    }

    const QString pageText = Text::withCrLfBreaks(QString::fromUtf8(text));
    FUZZ_CHECK(pageText.count(u'\r') == pageText.count(u'\n')
               && pageText.count(u'\n') == pageText.count(QStringLiteral("\r\n")));

    // An answer longer than the block is refused and changes nothing; a shorter one is written
    // over the block's start.
    FUZZ_CHECK(!block.write(whole + 'x'));
    FUZZ_CHECK(block.bytes() == whole);
    const QByteArray answer = QByteArray(text.size() / 2, 'a') + '\0';
    if (answer.size() <= whole.size()) {
        FUZZ_CHECK(block.write(answer));
        FUZZ_CHECK(block.bytes() == answer + whole.sliced(answer.size()));
        FUZZ_CHECK(block.text() == answer.chopped(1));
    }
    return 0;
}
