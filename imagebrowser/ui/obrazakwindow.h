#pragma once

#include "imagebrowser/preview.h"

#include <QDBusConnection>
#include <QImage>
#include <QMainWindow>
#include <QThreadPool>
#include <QTimer>

#include <atomic>
#include <memory>

class QLabel;
class QScrollArea;
class QSplitter;
class QToolButton;

namespace Plugins {
class ActivationServer;
}
namespace ShellControls {
class FileList;
class FolderTree;
}

namespace ImageBrowser {

// The main window of obrazak: a folder tree and a list of its pictures on the left, the
// preview of the selected one on the right, and the insertion of an IMG tag into the editor's
// current document on a double click (or Enter). Pictures are decoded off the GUI thread, and
// the editor is called from a thread of its own, since its calls have no time limit.
class TObrazakGl : public QMainWindow
{
    Q_OBJECT
public:
    // bus: where the editor's automation service is (the session bus; a private one in tests).
    // programPath: the program's file, for its plug-in record, help and icon.
    TObrazakGl(const QDBusConnection &bus, const QString &programPath,
               QWidget *parent = nullptr);
    ~TObrazakGl() override;

    QString statusText() const;
    // Whether a picture is shown (previewed and the preview not switched off).
    bool pictureShown() const;
    // Previews started since the window opened (a burst of selections starts one).
    int previewsStarted() const { return m_previewsStarted; }
    // The decoded picture's size: smaller than the file's when a JPEG is decoded scaled.
    QSize decodedSize() const { return m_picture.size(); }

Q_SIGNALS:
    // A preview's result reached the window (shown, refused, or an error box answered).
    void previewFinished();
    // An insertion ended; ok false when the editor refused or could not be reached.
    void insertionFinished(bool ok);

protected:
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Insertion
    {
        QString tag;
        QString error; // empty when the tag went in
    };

    void buildLayout();
    void FormCreate();
    void FormStorage1RestorePlacement();
    void FormStorage1SavePlacement();
    void FileListChange(const QString &path, bool selected);
    void Timer1Timer();
    void FileListBox1DblClick(const QString &path);
    void BtnImgStretchClick();
    void BtnImgHiQClick();
    void BtnImgOffClick();
    void SpeedButton1Click();
    void SpeedButton3Click();

    void startPreview(const QString &path);
    void applyPreview(quint64 generation, const Preview &preview);
    void hidePicture();
    void layoutPicture();
    void finishInsertion(const Insertion &insertion);

    QDBusConnection m_bus;
    QString m_programPath;
    QString m_programFolder;

    QSplitter *m_splitter1 = nullptr;   // left panel | preview
    QWidget *m_panel1 = nullptr;
    QSplitter *m_splitter2 = nullptr;   // tree | list
    ShellControls::FolderTree *m_dirTree = nullptr;
    ShellControls::FileList *m_fileList = nullptr;
    QWidget *m_tytul = nullptr;
    QToolButton *m_btnImgStretch = nullptr;
    QToolButton *m_btnImgHiQ = nullptr;
    QToolButton *m_btnImgOff = nullptr;
    QToolButton *m_speedButton3 = nullptr;
    QToolButton *m_speedButton1 = nullptr;
    QScrollArea *m_scrollBox = nullptr;
    QLabel *m_image1 = nullptr;
    QTimer m_timer1;
    // A stretched JPEG decoded scaled is decoded again once the area has outgrown it.
    QTimer m_regrowTimer;

    // The previewed picture: kept while another file is read, dropped when a file is refused.
    QImage m_picture;
    QSize m_pictureSize;       // the header's
    QString m_picturePath;     // the file it came from
    ImageKind m_pictureKind = ImageKind::Unknown;
    bool m_hasPicture = false;

    quint64 m_previewGeneration = 0;
    std::shared_ptr<std::atomic<bool>> m_previewCancel;
    int m_previewsStarted = 0;
    int m_storedPanelWidth = 118;
    int m_storedTreeHeight = 115;
    bool m_placed = false;

    std::unique_ptr<Plugins::ActivationServer> m_activation;
    // Last: destroyed first, so that no decode runs when the rest goes.
    QThreadPool m_previewPool;
};

} // namespace ImageBrowser
