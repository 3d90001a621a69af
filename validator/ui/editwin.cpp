#include "editwin.h"

#include "colormemo/ui/colormemo.h"
#include "colormemo/ui/memotext.h"
#include "platform/ui/messagebox.h"
#include "validator/editfile.h"
#include "validator/messagestore.h"

#include <Qsci/qsciscintilla.h>

#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace Validator {

TEditWin::TEditWin(QWidget *parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("EditWin"));
    resize(640, 480);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto *bar = new QToolBar(this);
    bar->setObjectName(QStringLiteral("Panel1"));
    m_save = new QToolButton(bar);
    m_save->setObjectName(QStringLiteral("SpeedButton1"));
    m_save->setText(tr("Zapisz zmiany"));
    m_save->setAutoRaise(true);
    bar->addWidget(m_save);
    layout->addWidget(bar);

    m_memo = new ColorMemo::TColorMemo(this);
    m_memo->setObjectName(QStringLiteral("Memo1"));
    m_memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    ColorMemo::TDrawRules rules;
    ColorMemo::TColorRule &tags = rules.add();
    tags.KeyDrawingType = ColorMemo::TKeyDrawingType::dtBeginEnd;
    tags.setKeyBegEndLst({QStringLiteral("<;>;blue")});
    m_memo->setColorRules(rules);
    layout->addWidget(m_memo, 1);

    connect(m_save, &QToolButton::clicked, this, [this] { SpeedButton1Click(); });
}

QString TEditWin::memoText() const
{
    const long length = m_memo->SendScintilla(QsciScintillaBase::SCI_GETLENGTH);
    const auto *data = static_cast<const char *>(
        m_memo->SendScintillaPtrResult(QsciScintillaBase::SCI_GETCHARACTERPOINTER));
    return QString::fromUtf8(data, length);
}

void TEditWin::setMemoText(const QString &text)
{
    // Appended with its length, so a zero character does not cut the text short.
    const QByteArray bytes = text.toUtf8();
    m_memo->SendScintilla(QsciScintillaBase::SCI_SETUNDOCOLLECTION, 0L);
    m_memo->SendScintilla(QsciScintillaBase::SCI_CLEARALL);
    m_memo->SendScintilla(QsciScintillaBase::SCI_APPENDTEXT,
                          static_cast<unsigned long>(bytes.size()), bytes.constData());
    m_memo->SendScintilla(QsciScintillaBase::SCI_EMPTYUNDOBUFFER);
    m_memo->SendScintilla(QsciScintillaBase::SCI_SETUNDOCOLLECTION, 1L);
    m_memo->setModified(false);
}

bool TEditWin::showRange(const QString &path, qsizetype start, qsizetype end)
{
    if (path != m_path) {
        auto loaded = EditFile::load(path);
        if (auto *error = std::get_if<QString>(&loaded)) {
            Platform::showMessage(this, MessageStore::text(MessageStore::ErrorCaption),
                                  MessageStore::text(MessageStore::CannotLoadFile) + u'\n'
                                      + *error,
                                  QMessageBox::Warning);
            return false;
        }
        auto &file = std::get<EditFile::Loaded>(loaded);
        m_path = path;
        m_encoding = file.encoding;
        setWindowTitle(u'[' + path + u']');
        setMemoText(file.text);
    }
    show();
    raise();
    activateWindow();
    m_memo->memoText().setSelection(ColorMemo::MemoPos(start), qMax<qsizetype>(0, end - start));
    return true;
}

bool TEditWin::SpeedButton1Click()
{
    if (m_path.isEmpty())
        return false;
    if (const std::optional<QString> error = EditFile::save(m_path, memoText(), m_encoding)) {
        Platform::showMessage(this, MessageStore::text(MessageStore::ErrorCaption), *error,
                              QMessageBox::Critical);
        return false;
    }
    m_memo->setModified(false);
    return true;
}

} // namespace Validator
