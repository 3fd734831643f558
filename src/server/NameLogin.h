#pragma once
namespace zq::server {

class CommandList;

// "player_exist" and "dbg_get_users_id_by_name".
void addNameLoginCommands(CommandList& list);

} // namespace zq::server
