// brisvo-embed-bitmap INPUT OUTPUT NAME: writes a C++ source that holds the bytes of the file
// INPUT as `const unsigned char NAME[]` and its length as `const std::size_t NAMESize`, both
// declared in artwork/artwork.h.
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: brisvo-embed-bitmap INPUT OUTPUT NAME\n");
    return 2;
  }
  const std::string input = argv[1];
  const std::string output = argv[2];
  const std::string name = argv[3];

  std::ifstream in(input, std::ios::binary);
  const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (!in.eof() && in.fail()) {
    std::fprintf(stderr, "brisvo-embed-bitmap: cannot read %s\n", input.c_str());
    return 1;
  }
  if (bytes.empty()) {
    std::fprintf(stderr, "brisvo-embed-bitmap: %s is empty\n", input.c_str());
    return 1;
  }

  std::string text;
  text.reserve(bytes.size() * 4 + 512);
  text += "// Made by brisvo-embed-bitmap from " + input.substr(input.find_last_of('/') + 1) + "; do not edit.\n";
  text += "#include \"artwork/artwork.h\"\n\n";
  text += "const unsigned char " + name + "[] = {\n";
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    text += std::to_string(bytes[i]);
    text += (i + 1) % 24 == 0 ? ",\n" : ",";
  }
  text += "\n};\n\nconst std::size_t " + name + "Size = sizeof(" + name + ");\n";

  std::ofstream out(output, std::ios::binary | std::ios::trunc);
  out << text;
  out.close();
  if (!out) {
    std::fprintf(stderr, "brisvo-embed-bitmap: cannot write %s\n", output.c_str());
    return 1;
  }
  return 0;
}
