// The PostgreSQL address the service connects with: the given one, read by libpq, with the
// service's timeouts added.
#include "pg_address.h"

#include <gtest/gtest.h>

namespace pd::scores::test {
namespace {

TEST(PostgresAddress, TimeoutsAreAddedToWhateverTheAddressSays) {
  struct TCase {
    std::string Address;
    int Connect, Statement;
    std::string Conninfo;
  };
  const std::vector<TCase> cases = {
      {"postgresql://", 5, 5,
       "options='-c statement_timeout=5s' application_name='pdscores' connect_timeout=5"},
      // The address's own options come first; its connect_timeout gives way to the service's.
      {"postgresql://scores@db.internal:5433/pd?options=-c%20work_mem%3D8MB&connect_timeout=60", 3, 2,
       "user='scores' dbname='pd' host='db.internal' port='5433' "
       "options='-c work_mem=8MB -c statement_timeout=2s' application_name='pdscores' connect_timeout=3"},
      // key=value text, a name of its own and quotes kept; 0 sets no limit.
      {"host=/run/postgresql dbname='it\\'s' application_name=web1", 0, 0,
       "dbname='it\\'s' host='/run/postgresql' application_name='web1'"},
  };
  for (const TCase& c : cases) {
    TStoreOptions options;
    options.ConnectTimeoutSeconds = c.Connect;
    options.StatementTimeoutSeconds = c.Statement;
    EXPECT_EQ(PostgresConninfo(c.Address, options), c.Conninfo) << c.Address;
  }
}

TEST(PostgresAddress, AnUnreadableAddressIsRefusedWithoutRepeatingIt) {
  for (const std::string address : {"postgresql://u:secret@h/db?nosuch=1", "host='secret"}) {
    try {
      PostgresConninfo(address, {});
      ADD_FAILURE() << address;
    } catch (const std::runtime_error& e) {
      EXPECT_STREQ(e.what(), "the PostgreSQL address cannot be read");
    }
  }
}

}  // namespace
}  // namespace pd::scores::test
