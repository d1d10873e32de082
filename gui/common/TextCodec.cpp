/*
 * Converts file text to QString one byte per QChar, and back one character per byte, with the code
 * page table kept in the model. Both directions must agree on the bytes that table leaves
 * undefined, or a round trip would change them.
 */
#include "common/TextCodec.h"

#include <QList>
#include <QStringDecoder>

#include "model/Cp1252.h"

namespace ov {

QString ToQString(const std::string& text) {
  QString out;
  out.reserve(static_cast<qsizetype>(text.size()));
  for (char ch : text) {
    const auto byte = static_cast<uint8_t>(ch);
    char32_t u = Cp1252ToUnicode(byte);
    if (u == 0xFFFD) u = byte;  // undefined in the code page: keep the byte as Latin-1
    out.append(QChar(static_cast<char16_t>(u)));
  }
  return out;
}

std::string FromQString(const QString& text) {
  std::string out;
  out.reserve(static_cast<std::size_t>(text.size()));
  for (qsizetype i = 0; i < text.size(); ++i) {
    char32_t u = text.at(i).unicode();
    // A surrogate pair is one character, so it gives one output byte and not two.
    if (QChar::isHighSurrogate(u) && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
      u = QChar::surrogateToUcs4(text.at(i), text.at(i + 1));
      ++i;
    }
    // Undoes the fallback of ToQString: byte 0x81 became U+0081 there and is written as 0x81 again
    // here.
    if (u >= 0x80 && u <= 0x9F && Cp1252ToUnicode(static_cast<uint8_t>(u)) == 0xFFFD)
      out.push_back(static_cast<char>(u));
    else
      out.push_back(static_cast<char>(UnicodeToCp1252(u)));
  }
  return out;
}

QString CharactersOutsideCodePage(const QString& text) {
  QString found;
  for (char32_t u : text.toUcs4()) {
    if (StorableInCp1252(u)) continue;
    const QString ch = QString::fromUcs4(&u, 1);
    if (!found.contains(ch)) found += ch;
  }
  return found;
}

QString MessageToQString(const std::string& text) {
  QStringDecoder utf8(QStringDecoder::Utf8);
  // Assigning to a QString runs the conversion, which must be over before hasError is asked.
  QString decoded = utf8.decode(QByteArrayView(text.data(), static_cast<qsizetype>(text.size())));
  if (!utf8.hasError()) return decoded;
  return ToQString(text);
}

}  // namespace ov
