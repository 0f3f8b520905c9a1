// Direct Creator pictures that are never there: no view picture loads and nothing is
// painted behind the sketches.
#pragma once

#include <string>

#include "editor/modelling/DirectCr.h"

namespace quobix::test {

class NoPictures : public DcPictures {
  public:
    bool Load(int, const std::string&) override { return false; }
    void Drop(int) override {}
    void PaintBackground(int, const DcRect&) override {}
};

}  // namespace quobix::test
