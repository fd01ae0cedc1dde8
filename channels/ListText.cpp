#include "channels/ListText.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <utility>

namespace channels {
namespace {

const char Quote = '"';
const char NoBreakSpace = '\xA0';
// What a text saved as UTF-8 begins with, read as code-page text.
const std::string Utf8ByteOrderMark = "\xEF\xBB\xBF";

// A tab, CR or LF would end a field or a line of the list.
bool EndsFieldOrLine(char c) {
  return c == '\t' || c == '\r' || c == '\n';
}

bool IsBlank(char c) {
  return c == ' ' || c == NoBreakSpace || EndsFieldOrLine(c);
}

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

bool AllBlank(const std::string& text) {
  return std::all_of(text.begin(), text.end(), IsBlank);
}

bool IsNumber(const std::string& field) {
  const auto first = std::find_if_not(field.begin(), field.end(), IsBlank);
  const auto last = std::find_if_not(field.rbegin(), field.rend(), IsBlank).base();
  return first < last && std::all_of(first, last, IsDigit);
}

std::string OneLineName(const std::string& name) {
  std::string line = name;
  std::replace_if(line.begin(), line.end(), EndsFieldOrLine, ' ');
  return line;
}

// Unquoted, the name would be read as a quoted field.
std::string NameField(const std::string& name) {
  if (name.empty() || name.front() != Quote) {
    return name;
  }
  std::string field(1, Quote);
  for (const char c : name) {
    field += c;
    if (c == Quote) {
      field += Quote;
    }
  }
  return field + Quote;
}

// A line of pasted text, or more than one when a quoted field holds line breaks, as far as
// its name needs it.
struct Record {
  std::string first;
  std::string second;
  std::size_t fields = 0;
  bool blank = true;
  std::size_t next = 0;  // where the following record begins

  const std::string& Name() const {
    return fields > 1 && (AllBlank(first) || IsNumber(first)) ? second : first;
  }
};

// Reads the records of a text whose fields one separator parts.
class RecordReader {
 public:
  RecordReader(const std::string& text, char separator)
      : text_(text), ends_{separator, '\r', '\n'} {}

  Record Read(std::size_t at) const {
    Record record;
    for (;;) {
      std::string field;
      at = ReadField(at, field);
      record.blank = record.blank && AllBlank(field);
      if (record.fields == 0) {
        record.first = std::move(field);
      } else if (record.fields == 1) {
        record.second = std::move(field);
      }
      ++record.fields;
      if (at == text_.size() || text_[at] != Separator()) {
        break;
      }
      ++at;
    }
    const bool crLf = at + 1 < text_.size() && text_[at] == '\r' && text_[at + 1] == '\n';
    record.next = std::min(at + (crLf ? 2 : 1), text_.size());
    return record;
  }

 private:
  char Separator() const { return ends_[0]; }

  // Reads the field that begins at `at` into `field`; where it ends, at a separator, a line
  // end or the end of the text.
  std::size_t ReadField(std::size_t at, std::string& field) const {
    const std::size_t closing = at < text_.size() && text_[at] == Quote ? ClosingQuote(at)
                                                                        : std::string::npos;
    if (closing != std::string::npos) {
      for (std::size_t c = at + 1; c < closing; ++c) {
        field += text_[c];
        if (text_[c] == Quote) {
          ++c;
        }
      }
      at = closing + 1;
    }
    const std::size_t end = std::min(text_.find_first_of(ends_, at, 3), text_.size());
    field.append(text_, at, end - at);
    return end;
  }

  // The quote that closes the one at `opening`: the next that is not doubled; npos for none.
  std::size_t ClosingQuote(std::size_t opening) const {
    std::size_t at = text_.find(Quote, opening + 1);
    while (at != std::string::npos && at + 1 < text_.size() && text_[at + 1] == Quote) {
      at = text_.find(Quote, at + 2);
    }
    return at;
  }

  const std::string& text_;
  const char ends_[3];
};

}  // namespace

std::string ListText(const ChannelTable& table) {
  std::string text;
  for (const std::int32_t channel : table.RowChannels) {
    text += ChannelNumberText(channel);
    text += '\t';
    text += NameField(OneLineName(table.Channels.at(static_cast<std::size_t>(channel)).Name));
    text += "\r\n";
  }
  return text;
}

std::vector<std::string> PastedNames(const std::string& text) {
  const RecordReader tabs(text, '\t');
  const RecordReader semicolons(text, ';');
  std::vector<std::string> names;
  std::size_t at = text.starts_with(Utf8ByteOrderMark) ? Utf8ByteOrderMark.size() : 0;
  while (at < text.size()) {
    Record record = tabs.Read(at);
    if (record.fields == 1) {
      record = semicolons.Read(at);
    }
    if (!record.blank) {
      names.push_back(record.Name());
    }
    at = record.next;
  }
  return names;
}

std::string LooseName(const std::string& name) {
  const auto first = std::find_if_not(name.begin(), name.end(), IsBlank);
  const auto last = std::find_if_not(name.rbegin(), name.rend(), IsBlank).base();
  return first < last ? OneLineName(std::string(first, last)) : std::string();
}

}  // namespace channels
