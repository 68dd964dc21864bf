// Code page 1253: every byte string decodes and encodes back unchanged; a text that
// can be encoded decodes back unchanged.
#include "FuzzSupport.h"

#include "records/Codepage1253.h"

using namespace FuzzSupport;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray input = bytes(data, size);
    const QString decoded = Codepage1253::decode(input);
    require(decoded.size() == input.size(), "one character per byte");
    require(Codepage1253::canEncode(decoded), "a decoded text can be encoded");
    require(Codepage1253::encode(decoded) == input, "bytes survive a round trip");

    const QString text = QString::fromUtf8(input);
    const QByteArray encoded = Codepage1253::encode(text);
    require(encoded.size() == text.size(), "one byte per character");
    for (qsizetype i = 0; i < text.size(); ++i) {
        const int byte = Codepage1253::byteOf(text.at(i));
        require(byte == -1 ? encoded.at(i) == '?' : static_cast<unsigned char>(encoded.at(i)) == byte,
            "each character becomes its byte, or ?");
    }
    if (Codepage1253::canEncode(text))
        require(Codepage1253::decode(encoded) == text, "an encodable text survives a round trip");
    return 0;
}
