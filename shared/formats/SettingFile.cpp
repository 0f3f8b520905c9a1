/*
 * Turns the two stored settings into text and back, reading through TextReader and writing through
 * TextWriter in the same order, index before name.
 */
#include "shared/formats/SettingFile.h"

#include "shared/text/TextValues.h"

namespace shared {

StoredSettings ParseSettingText(std::string_view text) {
    StoredSettings settings;
    TextReader reader(text);
    std::int16_t index = -1;
    if (reader.ReadInteger(index) != ReadStatus::Ok) return settings;
    settings.index = index;
    std::string name;
    // The name goes through a local, so settings.name changes only after a successful read.
    if (reader.ReadString(name) == ReadStatus::Ok) settings.name = name;
    return settings;
}

StoredSettings ReadSettingFile(const std::filesystem::path& file) {
    const auto text = ReadFileText(file);
    return text ? ParseSettingText(*text) : StoredSettings{};
}

std::string SettingText(const StoredSettings& settings) {
    TextWriter text;
    text.WriteInteger(settings.index);
    text.WriteString(settings.name);
    return text.Text();
}

}  // namespace shared
