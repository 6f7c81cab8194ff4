// The single-byte code page through which the cipher and the shell see text:
// every character becomes exactly one byte and back.
#pragma once

#include <QString>
#include <QStringView>
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

namespace cipher {

class CodePage {
public:
    // name is an iconv code page name such as "windows-1252". An unknown name,
    // or one that is no single-byte code page, falls back to windows-1252.
    explicit CodePage(QString name = QStringLiteral("windows-1252"));

    // The code page in use (windows-1252 after a fallback).
    const QString& name() const { return name_; }

    // One byte per character; a character the code page cannot represent
    // becomes a similar character when there is one, else '?'. A surrogate
    // pair is one character and becomes '?'; so does a lone surrogate.
    std::string toBytes(const QString& text) const;
    // The same into out, which holds at least text.size() bytes; returns the
    // number of bytes written (fewer than text.size() only for surrogate pairs).
    std::size_t toBytes(QStringView text, char* out) const;
    // One character per byte. A byte the code page leaves undefined (0x81 in
    // windows-1252, for instance) becomes the character of the same code
    // (U+0081), and toBytes turns that character back into the byte, so any
    // byte string survives fromBytes followed by toBytes.
    QString fromBytes(std::string_view bytes) const;

    static const CodePage& windows1252();

private:
    struct Tables;

    QString name_;
    std::string iconvName_;
    // Built once at construction and never changed: copies share it and it is
    // safe to read from any thread.
    std::shared_ptr<const Tables> tables_;
};

} // namespace cipher
