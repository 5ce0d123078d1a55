#pragma once

#include "support/Databases.h"
#include "support/GaleraCluster.h"

#include <optional>

namespace testsupport {

// A suite on both engines (TV_ON_BOTH_ENGINES) that runs on the Galera cluster's nodes as well when instantiated
// with TV_ON_THE_CLUSTER: the cluster, there, makes the test's database on it.
class ClusterEngineTest : public EngineTest
{
protected:
    void SetUp() override
    {
        if (QString::fromLatin1(::testing::UnitTest::GetInstance()->current_test_info()->test_suite_name())
                .startsWith(QLatin1String("Cluster/")))
            FCluster.emplace();
        EngineTest::SetUp();
    }
    void TearDown() override
    {
        EngineTest::TearDown();
        FCluster.reset();
    }

private:
    std::optional<GaleraCluster> FCluster;
};

} // namespace testsupport

#define TV_ON_THE_CLUSTER(Suite)                                                                                       \
    INSTANTIATE_TEST_SUITE_P(Cluster, Suite, ::testing::Values(testsupport::Engine::Mysql), testsupport::engineName)
