#include "app/Certificate/CertificateKey.h"
#include "app/Certificate/CertificateSigner.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

mode_t modeOf(const QString& path) {
    struct stat st {};
    EXPECT_EQ(::lstat(QFile::encodeName(path).constData(), &st), 0) << path.toStdString();
    return st.st_mode & 0777;
}

} // namespace

TEST(CertificateKey, IsMadeAtFirstUseReadableOnlyByItsOwnerAndKept) {
    QTemporaryDir dir;
    const CertificateKey key(dir.filePath(QStringLiteral("data/CertificateKey")));
    QDir().mkpath(dir.filePath(QStringLiteral("data")));
    QString error;
    EXPECT_FALSE(key.load(&error)) << "no key before first use";
    EXPECT_TRUE(error.contains(QLatin1String("no signing key")));
    ::umask(022); // what a default session gives: the key must not follow it
    const auto made = key.loadOrCreate(&error);
    ASSERT_TRUE(made) << error.toStdString();
    EXPECT_EQ(modeOf(key.folder()), 0700u);
    EXPECT_EQ(modeOf(key.path()), 0600u);
    const auto again = key.loadOrCreate(&error);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->publicKey, made->publicKey);
    EXPECT_TRUE(made->fingerprint().startsWith(QLatin1String("SHA256:")));
}

TEST(CertificateKey, AKeyOthersCouldReadOrReplaceIsRefused) {
    QTemporaryDir dir;
    const CertificateKey key(dir.filePath(QStringLiteral("CertificateKey")));
    ASSERT_TRUE(key.loadOrCreate());
    QString error;

    ::chmod(QFile::encodeName(key.path()).constData(), 0640);
    EXPECT_FALSE(key.load(&error));
    EXPECT_TRUE(error.contains(QLatin1String("other users"))) << error.toStdString();
    EXPECT_FALSE(key.loadOrCreate(&error)) << "a readable key is not used, nor replaced";
    ::chmod(QFile::encodeName(key.path()).constData(), 0600);
    ASSERT_TRUE(key.load(&error)) << error.toStdString();

    ::chmod(QFile::encodeName(key.folder()).constData(), 0755);
    EXPECT_FALSE(key.load(&error));
    EXPECT_TRUE(error.contains(key.folder()));
    ::chmod(QFile::encodeName(key.folder()).constData(), 0700);

    // A link in the key's place is not followed.
    const QString real = dir.filePath(QStringLiteral("elsewhere.key"));
    QFile::rename(key.path(), real);
    QFile::link(real, key.path());
    EXPECT_FALSE(key.load(&error));
}

TEST(CertificateKey, AnOrganisationsOwnKeyCanBeImported) {
    QTemporaryDir dir;
    const QString pemPath = dir.filePath(QStringLiteral("org.pem"));
    QProcess openssl;
    openssl.start(QStringLiteral("openssl"),
                  {QStringLiteral("genpkey"), QStringLiteral("-algorithm"),
                   QStringLiteral("ed25519"), QStringLiteral("-out"), pemPath});
    if (!openssl.waitForFinished(20000) || openssl.exitCode() != 0)
        GTEST_SKIP() << "openssl cannot make an Ed25519 key here";
    QFile pemFile(pemPath);
    ASSERT_TRUE(pemFile.open(QIODevice::ReadOnly));
    const QByteArray pem = pemFile.readAll();
    // openssl's own view of the public key: the last 32 bytes of its DER form.
    QProcess pub;
    pub.start(QStringLiteral("openssl"),
              {QStringLiteral("pkey"), QStringLiteral("-in"), pemPath, QStringLiteral("-pubout"),
               QStringLiteral("-outform"), QStringLiteral("DER")});
    ASSERT_TRUE(pub.waitForFinished(20000));
    const QByteArray opensslPublic = pub.readAllStandardOutput().right(32);

    const CertificateKey key(dir.filePath(QStringLiteral("CertificateKey")));
    const auto first = key.loadOrCreate();
    ASSERT_TRUE(first);
    QString error;
    EXPECT_FALSE(key.import(pem, false, &error)) << "an existing key is replaced only on request";
    EXPECT_TRUE(error.contains(QLatin1String("already")));
    EXPECT_EQ(key.load()->publicKey, first->publicKey);

    const auto imported = key.import(pem, true, &error);
    ASSERT_TRUE(imported) << error.toStdString();
    EXPECT_EQ(imported->publicKey, opensslPublic);
    EXPECT_EQ(key.load()->publicKey, opensslPublic);
    EXPECT_EQ(modeOf(key.path()), 0600u);

    EXPECT_FALSE(
        key.import("-----BEGIN PRIVATE KEY-----\nAAAA\n-----END PRIVATE KEY-----\n", true, &error));
    EXPECT_TRUE(error.contains(QLatin1String("PKCS#8")));
}
