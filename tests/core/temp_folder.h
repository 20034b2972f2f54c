/*
 * Fixture whose file helper writes into the test's own folder and returns the full path.
 */
#pragma once

#include "scratch_folder.h"

#include <gtest/gtest.h>
#include <string>

// A fresh folder per test, removed afterwards.
class TempFolder : public ::testing::Test
{
protected:
    std::filesystem::path writeFile(const std::string &name, const std::string &bytes) const
    {
        const std::filesystem::path file = m_scratch / name;
        ::writeFile(file, bytes);
        return file;
    }

    ScratchFolder m_scratch;
    // Initialised from m_scratch, so it must stay declared after it.
    const std::filesystem::path &m_path = m_scratch.path();
};
