#include "channels/ListText.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace channels {
namespace {

const char Quote = '"';
const char NoBreakSpace = '\xA0';

// A tab, CR or LF would end a field or a line of the list.
bool EndsFieldOrLine(char c) {
  return c == '\t' || c == '\r' || c == '\n';
}

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

bool AllBlank(const std::string& text) {
  return std::all_of(text.begin(), text.end(), IsBlank);
}

bool IsNumber(const std::string& field) {
  const std::string digits = LooseName(field);
  return !digits.empty() && std::all_of(digits.begin(), digits.end(), IsDigit);
}

// Each tab, CR and LF is a blank of its own, so that names that differ in them copy apart.
std::string OneLineName(const std::string& name) {
  std::string line = name;
  std::replace_if(line.begin(), line.end(), EndsFieldOrLine, ' ');
  return line;
}

// A name that begins with a quote is quoted, or it would be read as a quoted field.
void AppendNameField(std::string& text, const std::string& name) {
  const std::string line = OneLineName(name);
  if (line.empty() || line.front() != Quote) {
    text += line;
    return;
  }
  text += Quote;
  for (const char c : line) {
    text += c;
    if (c == Quote) {
      text += Quote;
    }
  }
  text += Quote;
}

// A line of pasted text, or more than one when a quoted field holds line breaks, as far as
// its name needs it.
struct Record {
  std::string first;
  std::string second;
  std::string further;  // each field after the second in turn, to tell whether it is blank
  std::size_t fields = 0;
  bool blank = true;
  std::size_t next = 0;  // where the following record begins

  const std::string& Name() const {
    return fields > 1 && (AllBlank(first) || IsNumber(first)) ? second : first;
  }
};

class RecordReader {
 public:
  explicit RecordReader(const std::string& text) : text_(text) {}

  // Reads the record that begins at `at`, its fields parted by the separator.
  void Read(std::size_t at, char separator, Record& record) const {
    record.fields = 0;
    record.blank = true;
    for (;;) {
      std::string& field = record.fields == 0   ? record.first
                           : record.fields == 1 ? record.second
                                                : record.further;
      field.clear();
      at = ReadField(at, separator, field);
      record.blank = record.blank && AllBlank(field);
      ++record.fields;
      if (at == text_.size() || text_[at] != separator) {
        break;
      }
      ++at;
    }
    const bool crLf = at + 1 < text_.size() && text_[at] == '\r' && text_[at + 1] == '\n';
    record.next = std::min(at + (crLf ? 2 : 1), text_.size());
  }

 private:
  // Reads the field that begins at `at` into `field`; where it ends, at the separator, a line
  // end or the end of the text. A quoted cell is one whose closing quote ends the field: in
  // any other, as `"Eins" Sat 1`, a quote is a character of the name.
  std::size_t ReadField(std::size_t at, char separator, std::string& field) const {
    const std::size_t closing = at < text_.size() && text_[at] == Quote ? ClosingQuote(at)
                                                                        : std::string::npos;
    if (closing != std::string::npos && EndsField(closing + 1, separator)) {
      for (std::size_t c = at + 1; c < closing; ++c) {
        field += text_[c];
        if (text_[c] == Quote) {
          ++c;
        }
      }
      return closing + 1;
    }
    const char ends[] = {separator, '\r', '\n'};
    const std::size_t end = std::min(text_.find_first_of(ends, at, sizeof ends), text_.size());
    field.append(text_, at, end - at);
    return end;
  }

  bool EndsField(std::size_t at, char separator) const {
    return at == text_.size() || text_[at] == separator || text_[at] == '\r' ||
           text_[at] == '\n';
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
};

}  // namespace

bool IsBlank(char c) {
  return c == ' ' || c == NoBreakSpace || EndsFieldOrLine(c);
}

std::string ListText(const ChannelTable& table) {
  std::string text;
  for (const std::int32_t channel : table.RowChannels) {
    text += ChannelNumberText(channel);
    text += '\t';
    AppendNameField(text, table.Channels.at(static_cast<std::size_t>(channel)).Name);
    text += "\r\n";
  }
  return text;
}

std::vector<std::string> PastedNames(const std::string& text) {
  const RecordReader reader(text);
  Record record;
  std::vector<std::string> names;
  std::size_t at = 0;
  while (at < text.size()) {
    reader.Read(at, '\t', record);
    if (record.fields == 1) {
      reader.Read(at, ';', record);
    }
    if (!record.blank) {
      names.push_back(record.Name());
    }
    at = record.next;
  }
  return names;
}

std::string LooseName(const std::string& name) {
  std::size_t first = 0;
  std::size_t end = name.size();
  while (first < end && IsBlank(name[first])) {
    ++first;
  }
  while (end > first && IsBlank(name[end - 1])) {
    --end;
  }
  return OneLineName(name.substr(first, end - first));
}

}  // namespace channels
