#include "src_main/files/record_file_output.hpp"

#include <cstdio>

namespace solver {

int write_record_file(const std::string& name, std::initializer_list<const runtime::RecordBuilder*> records,
                      std::string& message) {
  const std::string temp = name + ".tmp";
  runtime::RecordWriter w;
  int st = w.open(temp);
  for (const runtime::RecordBuilder* r : records)
    if (st == 0) st = w.write(*r);
  const int closed = w.close();
  if (st == 0) st = closed;
  message = w.message();
  if (st == 0 && std::rename(temp.c_str(), name.c_str()) != 0) {
    st = 1;
    message = "cannot rename " + temp + " to " + name;
  }
  if (st != 0) std::remove(temp.c_str());
  return st;
}

}  // namespace solver
