// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "info/open_url.h"

namespace sonorix {

// Starts programs as processes of their own with QProcess::startDetached.
class DetachedStarter final : public ProgramStarter {
public:
    bool Start(const std::string& program, const std::vector<std::string>& arguments) override;
};

}  // namespace sonorix
