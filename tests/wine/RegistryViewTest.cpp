// On 64-bit Windows the program, a 32-bit process like the tuner's own software, must read and
// save the 32-bit view of HKEY_LOCAL_MACHINE\SOFTWARE (Wow6432Node), where that software keeps
// its channels; the 64-bit view's SOFTWARE key must stay untouched.

#include "tests/wine/MainWindowFixture.h"

#include <string>

namespace {

using RegistryViewTest = winetest::MainWindowFixture;

const std::string Software = "SOFTWARE\\";

// A value as a 64-bit program sees it; type is REG_NONE when the key or the value is missing.
std::string Value64(const std::string& path, const std::string& name, DWORD& type) {
  type = REG_NONE;
  HKEY key = nullptr;
  if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, path.c_str(), 0, KEY_READ | KEY_WOW64_64KEY, &key) !=
      ERROR_SUCCESS) {
    return {};
  }
  char bytes[256] = {};
  DWORD size = sizeof bytes;
  if (RegQueryValueExA(key, name.c_str(), nullptr, &type, reinterpret_cast<BYTE*>(bytes), &size) !=
      ERROR_SUCCESS) {
    type = REG_NONE;
    size = 0;
  }
  RegCloseKey(key);
  return std::string(bytes, size);
}

bool KeyExists64(const std::string& path) {
  HKEY key = nullptr;
  if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, path.c_str(), 0, KEY_READ | KEY_WOW64_64KEY, &key) !=
      ERROR_SUCCESS) {
    return false;
  }
  RegCloseKey(key);
  return true;
}

TEST_F(RegistryViewTest, TheProgramReadsAndSavesTheViewOfThirtyTwoBitSoftware) {
  BOOL wow64 = FALSE;
  ASSERT_TRUE(IsWow64Process(GetCurrentProcess(), &wow64));
  if (!wow64) {
    GTEST_SKIP() << "32-bit Windows has a single view of HKEY_LOCAL_MACHINE\\SOFTWARE";
  }
  // This test is a 32-bit process too: its plain SOFTWARE paths are what the tuner's software
  // writes.
  ASSERT_EQ(Software, key.Path().substr(0, Software.size()));
  Seed(3);
  Read();
  ASSERT_EQ(3, main.CHlist.RowCount());
  SelectRow(0);
  main.MoveChannelDown();
  main.Session().Save();
  winetest::PumpMessages();

  const std::string below = key.Path().substr(Software.size());
  const std::string wow6432 = Software + "Wow6432Node\\" + below;
  DWORD type = REG_NONE;
  EXPECT_EQ(std::string("Station 1") + '\0', Value64(wow6432 + "\\0", "Channel Name", type));
  EXPECT_EQ(static_cast<DWORD>(REG_SZ), type);
  EXPECT_EQ(std::string("Station 0") + '\0', Value64(wow6432 + "\\1", "Channel Name", type));
  EXPECT_EQ(winetest::DataFor(0) + '\0', Value64(wow6432 + "\\1", "1", type));
  EXPECT_FALSE(KeyExists64(key.Path()));
}

}  // namespace
