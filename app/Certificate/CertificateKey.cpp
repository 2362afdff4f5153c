#include "app/Certificate/CertificateKey.h"

#include "app/inter/HistoryLocation.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sodium.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// PKCS#8 wrapping of a 32-byte Ed25519 seed (RFC 8410): the DER header before the seed.
const QByteArray kPkcs8Prefix = QByteArray::fromHex("302e020100300506032b657004220420");
const char* const kPemBegin = "-----BEGIN PRIVATE KEY-----";
const char* const kPemEnd = "-----END PRIVATE KEY-----";

QString errnoText() {
    return QString::fromLocal8Bit(std::strerror(errno));
}

bool sodiumReady() {
    static const bool ready = sodium_init() >= 0;
    return ready;
}

// Why ST (of PATH) may not hold or guard a secret key; empty when it may.
QString whyUnsafe(const struct stat& st, const QString& path, bool folder) {
    if (S_ISLNK(st.st_mode))
        return QStringLiteral("%1 is a symbolic link").arg(path);
    if (folder ? !S_ISDIR(st.st_mode) : !S_ISREG(st.st_mode))
        return QStringLiteral("%1 is not a %2")
            .arg(path, folder ? QStringLiteral("folder") : QStringLiteral("regular file"));
    if (st.st_uid != ::geteuid())
        return QStringLiteral("%1 belongs to another user (uid %2)").arg(path).arg(st.st_uid);
    if (st.st_mode & 077)
        return QStringLiteral("%1 can be read or changed by other users (mode %2; it must be %3)")
            .arg(path, QString::number(st.st_mode & 0777, 8), folder ? "700" : "600");
    return {};
}

void fail(QString* error, const QString& text) {
    if (error)
        *error = text;
}

} // namespace

CertificateKey::CertificateKey(QString folder) : m_folder(std::move(folder)) {}

QString CertificateKey::defaultFolder() {
    const QString database = HistoryLocation::resolve();
    if (database.isEmpty())
        return {};
    return QFileInfo(database).absolutePath() + QLatin1Char('/') + kFolderName;
}

QString CertificateKey::path() const {
    return m_folder + QLatin1Char('/') + kFileName;
}

QString CertificateKey::fingerprint(const QByteArray& publicKey) {
    const QByteArray digest = QCryptographicHash::hash(publicKey, QCryptographicHash::Sha256);
    return QStringLiteral("SHA256:") +
           QString::fromLatin1(digest.toBase64(QByteArray::OmitTrailingEquals));
}

std::optional<CertificateKey::Pair> CertificateKey::fromPem(const QByteArray& pem) {
    const qsizetype begin = pem.indexOf(kPemBegin);
    const qsizetype end = pem.indexOf(kPemEnd);
    if (begin < 0 || end < begin || !sodiumReady())
        return std::nullopt;
    const qsizetype from = begin + qsizetype(std::strlen(kPemBegin));
    const QByteArray der = QByteArray::fromBase64(pem.mid(from, end - from).simplified());
    if (der.size() != kPkcs8Prefix.size() + 32 || !der.startsWith(kPkcs8Prefix))
        return std::nullopt;
    Pair pair;
    pair.publicKey.resize(crypto_sign_PUBLICKEYBYTES);
    pair.secretKey.resize(crypto_sign_SECRETKEYBYTES);
    crypto_sign_seed_keypair(reinterpret_cast<unsigned char*>(pair.publicKey.data()),
                             reinterpret_cast<unsigned char*>(pair.secretKey.data()),
                             reinterpret_cast<const unsigned char*>(der.constData()) +
                                 kPkcs8Prefix.size());
    return pair;
}

QByteArray CertificateKey::toPem(const Pair& pair) {
    const QByteArray der = kPkcs8Prefix + pair.secretKey.left(32);
    return QByteArray(kPemBegin) + '\n' + der.toBase64() + '\n' + kPemEnd + '\n';
}

bool CertificateKey::ensureFolder(QString* error) const {
    if (m_folder.isEmpty()) {
        fail(error, QStringLiteral("there is no folder for the signing key (no history database "
                                   "was found)"));
        return false;
    }
    const QByteArray folder = QFile::encodeName(m_folder);
    struct stat st {};
    if (::lstat(folder.constData(), &st) != 0) {
        if (errno != ENOENT || ::mkdir(folder.constData(), 0700) != 0 ||
            ::lstat(folder.constData(), &st) != 0) {
            fail(error, QStringLiteral("cannot make %1: %2").arg(m_folder, errnoText()));
            return false;
        }
    }
    const QString why = whyUnsafe(st, m_folder, true);
    fail(error, why);
    return why.isEmpty();
}

std::optional<CertificateKey::Pair> CertificateKey::load(QString* error) const {
    struct stat folder {};
    if (::lstat(QFile::encodeName(m_folder).constData(), &folder) != 0) {
        fail(error, QStringLiteral("no signing key at %1").arg(path()));
        return std::nullopt;
    }
    if (const QString why = whyUnsafe(folder, m_folder, true); !why.isEmpty()) {
        fail(error, QStringLiteral("the signing key is not used: %1").arg(why));
        return std::nullopt;
    }
    const int fd = ::open(QFile::encodeName(path()).constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        fail(
            error,
            errno == ENOENT
                ? QStringLiteral("no signing key at %1").arg(path())
                : QStringLiteral("the signing key %1 cannot be read: %2").arg(path(), errnoText()));
        return std::nullopt;
    }
    struct stat st {};
    QString why = ::fstat(fd, &st) == 0 ? whyUnsafe(st, path(), false) : errnoText();
    QByteArray pem;
    if (why.isEmpty()) {
        char buffer[4096];
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n > 0)
            pem = QByteArray(buffer, n);
    }
    ::close(fd);
    if (!why.isEmpty()) {
        fail(error, QStringLiteral("the signing key is not used: %1").arg(why));
        return std::nullopt;
    }
    auto pair = fromPem(pem);
    sodium_memzero(pem.data(), size_t(pem.size()));
    if (!pair)
        fail(error,
             QStringLiteral("%1 is not an Ed25519 private key in PKCS#8 PEM form").arg(path()));
    return pair;
}

std::optional<CertificateKey::Pair> CertificateKey::loadOrCreate(QString* error) const {
    if (!ensureFolder(error))
        return std::nullopt;
    struct stat st {};
    if (::lstat(QFile::encodeName(path()).constData(), &st) == 0)
        return load(error);
    if (!sodiumReady()) {
        fail(error, QStringLiteral("the cryptography library could not be started"));
        return std::nullopt;
    }
    Pair pair;
    pair.publicKey.resize(crypto_sign_PUBLICKEYBYTES);
    pair.secretKey.resize(crypto_sign_SECRETKEYBYTES);
    crypto_sign_keypair(reinterpret_cast<unsigned char*>(pair.publicKey.data()),
                        reinterpret_cast<unsigned char*>(pair.secretKey.data()));
    // Another process may have made one meanwhile: store() never replaces it, and that one is
    // used.
    if (!store(pair, false, error))
        return load(error);
    return pair;
}

std::optional<CertificateKey::Pair> CertificateKey::import(const QByteArray& pem, bool replace,
                                                           QString* error) const {
    const auto pair = fromPem(pem);
    if (!pair) {
        fail(error, QStringLiteral("not an Ed25519 private key in PKCS#8 PEM form (make one with "
                                   "`openssl genpkey -algorithm ed25519`)"));
        return std::nullopt;
    }
    if (!ensureFolder(error) || !store(*pair, replace, error))
        return std::nullopt;
    return pair;
}

bool CertificateKey::store(const Pair& pair, bool replace, QString* error) const {
    QByteArray temp = QFile::encodeName(m_folder) + "/.signing.key.XXXXXX";
    const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0) {
        fail(error, QStringLiteral("cannot write in %1: %2").arg(m_folder, errnoText()));
        return false;
    }
    ::fchmod(fd, 0600);
    QByteArray pem = toPem(pair);
    const bool written =
        ::write(fd, pem.constData(), size_t(pem.size())) == pem.size() && ::fsync(fd) == 0;
    sodium_memzero(pem.data(), size_t(pem.size()));
    ::close(fd);
    const QByteArray target = QFile::encodeName(path());
    bool ok = written;
    if (ok && replace)
        ok = ::rename(temp.constData(), target.constData()) == 0;
    else if (ok)
        ok = ::link(temp.constData(), target.constData()) == 0;
    const int saved = errno;
    const QString why = written ? errnoText() : QStringLiteral("write failed");
    ::unlink(temp.constData());
    if (!ok)
        fail(error, saved == EEXIST && !replace
                        ? QStringLiteral("a signing key is already at %1").arg(path())
                        : QStringLiteral("cannot write %1: %2").arg(path(), why));
    return ok;
}
