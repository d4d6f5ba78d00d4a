// Only regular files are opened for reading, and a FIFO or device behind a
// name never makes the open wait.
#include "FileAccess.h"
#include "OddFiles.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// A Unix socket bound at the path while the object lives.
class BoundSocket {
public:
    explicit BoundSocket(const QString& path) : socket_(socket(AF_UNIX, SOCK_STREAM, 0))
    {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const QByteArray name = QFile::encodeName(path);
        // sun_path takes the path as bytes in the file system's encoding; qstrncpy cuts a name
        // that is too long to fit and still ends it with a zero byte.
        qstrncpy(address.sun_path, name.constData(), sizeof address.sun_path);
        // A successful bind creates the socket's file at the path. close() does not remove that
        // file, so it goes with the temporary folder.
        bound_ = bind(socket_, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    }
    ~BoundSocket() { close(socket_); }
    bool bound() const { return bound_; }

private:
    int socket_;
    bool bound_ = false;
};

} // namespace

TEST(FileAccessTest, OpensOnlyRegularFilesAndNeverWaits)
{
    QTemporaryDir folder;
    const auto path = [&](const char* name) { return folder.filePath(name); };
    ASSERT_TRUE(QFile(path("regular")).open(QIODevice::WriteOnly));
    ASSERT_TRUE(QFile::link(path("regular"), path("link to regular")));
    ASSERT_TRUE(QFile::link("/dev/zero", path("link to zero")));
    ASSERT_TRUE(QFile::link("/dev/null", path("link to null")));
    // A blocking open of a FIFO for reading waits until a writer appears, and here none does.
    const UnwrittenFifo fifo(path("fifo"));
    ASSERT_TRUE(fifo.created());
    const BoundSocket socket(path("socket"));
    ASSERT_TRUE(socket.bound());

    // Links are judged by what they lead to: the one to the regular file opens, the ones to
    // devices do not.
    const struct {
        const char* name;
        bool opens;
    } cases[] = {
        {"regular", true}, {"link to regular", true}, {"link to zero", false}, {"link to null", false},
        {"fifo", false},   {"socket", false},         {"missing", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QFile file;
        EXPECT_EQ(openRegularFile(file, path(c.name)), c.opens);
        // A refusal must also leave the QFile closed, so that a caller cannot go on reading from
        // it.
        EXPECT_EQ(file.isOpen(), c.opens);
    }
    QFile folderItself;
    EXPECT_FALSE(openRegularFile(folderItself, folder.path()));
    EXPECT_FALSE(fifo.releasedAReader()) << "the open waited on the FIFO";
}
