// The help document the help command opens: built beside the program, and explaining
// every menu item and every toolbar button by the names the program shows.
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include "shell_fixture.h"

namespace {

using namespace shell_fixture;

std::string HelpDocument() {
  std::ifstream in(std::string(BRISVO_BUILT_HELP_FOLDER) + "/brisvoHelp.html");
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// A menu item's name as the user reads it: no mnemonic mark, no key name after the padding.
std::string ItemName(const char* text) {
  std::string name;
  for (const char* p = text; *p; ++p)
    if (*p != '&') name += *p;
  const std::size_t padding = name.find("  ");
  if (padding != std::string::npos) name.erase(padding);
  while (!name.empty() && name.back() == ' ') name.pop_back();
  return name;
}

void CollectItems(const MENU_TEMPLATE_ITEM* items, std::size_t count, std::vector<std::string>& names) {
  for (std::size_t i = 0; i < count; ++i) {
    if (!items[i].text) continue;
    names.push_back(ItemName(items[i].text));
    if (items[i].children) CollectItems(items[i].children, items[i].childCount, names);
  }
}

TEST(HelpDocument, IsBuiltBesideTheProgramAsAWholePage) {
  const std::string page = HelpDocument();
  ASSERT_FALSE(page.empty());
  EXPECT_EQ(page.rfind("<!DOCTYPE html>", 0), 0u);
  EXPECT_NE(page.find("<title>Brisvo Viewer Help</title>"), std::string::npos);
  EXPECT_NE(page.find("</html>"), std::string::npos);
}

TEST(HelpDocument, NamesEveryMenuAndMenuItem) {
  const std::string page = HelpDocument();
  const RESOURCE_MODULE* module = ProgramResources();
  ASSERT_GT(module->menuCount, 0u);
  std::vector<std::string> names;
  CollectItems(module->menus[0].items, module->menus[0].count, names);
  EXPECT_GT(names.size(), 45u);
  for (const std::string& name : names) EXPECT_NE(page.find(name), std::string::npos) << name;
}

TEST(HelpDocument, ShowsEveryToolbarTipAsTheButtonShowsIt) {
  const std::string page = HelpDocument();
  const RESOURCE_MODULE* module = ProgramResources();
  ASSERT_EQ(module->stringCount, 17u);
  for (std::size_t i = 0; i < module->stringCount; ++i)
    EXPECT_NE(page.find(std::string("<td>") + module->strings[i].text + "</td>"), std::string::npos)
        << module->strings[i].text;
}

}  // namespace
