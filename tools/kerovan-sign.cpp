// kerovan-sign: the maker's tool for the installer signatures (Ed25519, libsodium).
//
//   kerovan-sign keygen SECRET_KEY_FILE
//       makes a new key pair, writes the secret key (readable by its owner only) and
//       prints the public key as hex, the value of the build setting
//       KEROVAN_UPDATE_PUBLIC_KEY.
//   kerovan-sign public-key SECRET_KEY_FILE
//       prints the public key of a secret key file again.
//   kerovan-sign sign SECRET_KEY_FILE INSTALLER SIGNATURE_FILE
//       writes the 64-byte detached signature that the service serves as
//       "httpdnld.sig" next to the installer.
//   kerovan-sign verify PUBLIC_KEY_HEX INSTALLER SIGNATURE_FILE
//       checks a signature the way the program does.
#include <sodium.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#ifndef _WIN32
#include <fcntl.h>
#include <unistd.h>
#endif

namespace {

using Bytes = std::vector<unsigned char>;

int fail(const std::string &message)
{
    std::fprintf(stderr, "%s\n", message.c_str());
    return 1;
}

int usage()
{
    std::fprintf(stderr,
        "Χρήση:\n"
        "  kerovan-sign keygen ΑΡΧΕΙΟ_ΙΔΙΩΤΙΚΟΥ_ΚΛΕΙΔΙΟΥ\n"
        "  kerovan-sign public-key ΑΡΧΕΙΟ_ΙΔΙΩΤΙΚΟΥ_ΚΛΕΙΔΙΟΥ\n"
        "  kerovan-sign sign ΑΡΧΕΙΟ_ΙΔΙΩΤΙΚΟΥ_ΚΛΕΙΔΙΟΥ ΠΡΟΓΡΑΜΜΑ_ΕΓΚΑΤΑΣΤΑΣΗΣ ΑΡΧΕΙΟ_ΥΠΟΓΡΑΦΗΣ\n"
        "  kerovan-sign verify ΔΗΜΟΣΙΟ_ΚΛΕΙΔΙ_HEX ΠΡΟΓΡΑΜΜΑ_ΕΓΚΑΤΑΣΤΑΣΗΣ ΑΡΧΕΙΟ_ΥΠΟΓΡΑΦΗΣ\n");
    return 2;
}

std::optional<Bytes> readFile(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    Bytes bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad())
        return std::nullopt;
    return bytes;
}

bool writeFile(const std::string &path, const Bytes &bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char *>(bytes.data()), std::streamsize(bytes.size()));
    out.close();
    return bool(out);
}

// A new file only its owner can read; an existing file is never overwritten, so a
// key pair already in use cannot be lost by mistake.
bool writeSecretFile(const std::string &path, const Bytes &bytes)
{
#ifndef _WIN32
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0600);
    if (fd < 0)
        return false;
    const bool written = ::write(fd, bytes.data(), bytes.size()) == ssize_t(bytes.size());
    return ::close(fd) == 0 && written;
#else
    if (std::filesystem::exists(path))
        return false;
    return writeFile(path, bytes);
#endif
}

std::string toHex(const unsigned char *data, size_t size)
{
    std::string hex(size * 2 + 1, '\0');
    sodium_bin2hex(hex.data(), hex.size(), data, size);
    hex.pop_back();
    return hex;
}

std::optional<Bytes> readSecretKey(const std::string &path)
{
    std::optional<Bytes> key = readFile(path);
    if (!key || key->size() != crypto_sign_SECRETKEYBYTES)
        return std::nullopt;
    return key;
}

int keygen(const std::string &secretPath)
{
    Bytes publicKey(crypto_sign_PUBLICKEYBYTES);
    Bytes secretKey(crypto_sign_SECRETKEYBYTES);
    crypto_sign_keypair(publicKey.data(), secretKey.data());
    const bool written = writeSecretFile(secretPath, secretKey);
    sodium_memzero(secretKey.data(), secretKey.size());
    if (!written)
        return fail(
            "Δεν γράφτηκε το ιδιωτικό κλειδί «" + secretPath + "» (υπάρχει ήδη ή ο φάκελος δεν είναι εγγράψιμος).");
    std::printf("%s\n", toHex(publicKey.data(), publicKey.size()).c_str());
    return 0;
}

int printPublicKey(const std::string &secretPath)
{
    std::optional<Bytes> secretKey = readSecretKey(secretPath);
    if (!secretKey)
        return fail("Το «" + secretPath + "» δεν είναι αρχείο ιδιωτικού κλειδιού.");
    Bytes publicKey(crypto_sign_PUBLICKEYBYTES);
    crypto_sign_ed25519_sk_to_pk(publicKey.data(), secretKey->data());
    sodium_memzero(secretKey->data(), secretKey->size());
    std::printf("%s\n", toHex(publicKey.data(), publicKey.size()).c_str());
    return 0;
}

int sign(const std::string &secretPath, const std::string &installerPath, const std::string &signaturePath)
{
    std::optional<Bytes> secretKey = readSecretKey(secretPath);
    if (!secretKey)
        return fail("Το «" + secretPath + "» δεν είναι αρχείο ιδιωτικού κλειδιού.");
    const std::optional<Bytes> installer = readFile(installerPath);
    if (!installer) {
        sodium_memzero(secretKey->data(), secretKey->size());
        return fail("Δεν διαβάστηκε το «" + installerPath + "».");
    }
    Bytes signature(crypto_sign_BYTES);
    crypto_sign_detached(signature.data(), nullptr, installer->data(), installer->size(), secretKey->data());
    sodium_memzero(secretKey->data(), secretKey->size());
    if (!writeFile(signaturePath, signature))
        return fail("Δεν γράφτηκε η υπογραφή «" + signaturePath + "».");
    return 0;
}

int verify(const std::string &publicHex, const std::string &installerPath, const std::string &signaturePath)
{
    Bytes publicKey(crypto_sign_PUBLICKEYBYTES);
    size_t length = 0;
    if (sodium_hex2bin(
            publicKey.data(), publicKey.size(), publicHex.c_str(), publicHex.size(), nullptr, &length, nullptr)
            != 0
        || length != publicKey.size() || publicHex.size() != publicKey.size() * 2)
        return fail("Το δημόσιο κλειδί θέλει 64 δεκαεξαδικά ψηφία.");
    const std::optional<Bytes> installer = readFile(installerPath);
    const std::optional<Bytes> signature = readFile(signaturePath);
    if (!installer || !signature)
        return fail("Δεν διαβάστηκε το πρόγραμμα εγκατάστασης ή η υπογραφή.");
    if (signature->size() != crypto_sign_BYTES
        || crypto_sign_verify_detached(signature->data(), installer->data(), installer->size(), publicKey.data()) != 0)
        return fail("Η υπογραφή ΔΕΝ είναι έγκυρη.");
    std::printf("Η υπογραφή είναι έγκυρη.\n");
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    if (sodium_init() < 0)
        return fail("Η βιβλιοθήκη libsodium δεν ξεκίνησε.");
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() == 2 && args[0] == "keygen")
        return keygen(args[1]);
    if (args.size() == 2 && args[0] == "public-key")
        return printPublicKey(args[1]);
    if (args.size() == 4 && args[0] == "sign")
        return sign(args[1], args[2], args[3]);
    if (args.size() == 4 && args[0] == "verify")
        return verify(args[1], args[2], args[3]);
    return usage();
}
