#pragma once

#include "insertion/picturesize.h"

#include <QString>
#include <QStringView>

// The texts that links and pictures insert: addresses put together from their parts, the
// opening A tag of a far link, IMG tags and the image input. Values written between double
// quotes have every double quote written as "&quot;", so a typed quote cannot end the value.
namespace Insertion {

// A value to be written between double quotes.
QString quotedValue(QStringView value);

// The parts of an address as the far link dialog shows them.
struct AddressParts
{
    QString protocol;   // "http://", "mailto:" …
    QString server;
    QString port;
    QString path;
    QString anchor;
};

// protocol + server, ":" + port when given, "/" + path, "#" + anchor when given. A protocol
// that does not end with "//" ("mailto:", "news:", "newsrc:") takes no "/" before an empty
// path: "mailto:a@b.pl/" would name no mailbox.
QString fullAddress(const AddressParts &parts);

// The opening tag of a far link; target and status text only when given. The status text is
// also escaped for the JavaScript string it stands in ("'" and "\").
QString farLinkOpening(const QString &address, const QString &target, const QString &status);

// The opening tag of a link to a local file, the file reference given.
QString localLinkOpening(const QString &reference);
// The image input of forms for a picture reference.
QString imageInputTag(const QString &reference);
// The IMG tag that "insert as picture" writes: WIDTH and HEIGHT only where known (not 0).
QString insertedPictureTag(const QString &reference, PictureSize size);

// The fields of the picture dialog. Empty fields write nothing.
struct PictureFields
{
    QString source;      // SRC, a file reference
    QString alt;
    QString alignment;   // the pressed alignment button's hint ("ALIGN="left"") or empty
    QString border;
    QString height;
    QString width;
    QString verticalSpace;
    QString horizontalSpace;
    bool isMap = false;
    QString mapName;
};
QString pictureDialogTag(const PictureFields &fields);

// The note the picture dialog puts into ALT for a file of that many bytes: "(" + kB + "kB)",
// a started kilobyte counting whole.
QString pictureFileSizeNote(qint64 bytes);

} // namespace Insertion
