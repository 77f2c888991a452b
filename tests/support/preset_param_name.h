// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Names the cases of a test over the shipped presets after their files;
// GoogleTest takes letters, digits and '_' only.
#include <cctype>
#include <string>

namespace sonorix::test {

struct PresetParamName {
    template <class ParamInfo>
    std::string operator()(const ParamInfo& info) const {
        std::string name = info.param.file.stem().string();
        for (char& ch : name)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return name;
    }
};

}  // namespace sonorix::test
