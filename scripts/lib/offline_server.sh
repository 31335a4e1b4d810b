# Sourced by scripts/run and scripts/soak: the offline weather server and a throwaway settings
# folder that points the program at it.

# Starts tools/weather_server from build folder $1 with the sample reports (given the current
# time), generated radar pictures and alerts, in radar layout $3 ("today", the default;
# "classic"; or "map": the NWS radar map service beside today's stills), writing its output into
# folder $2. Sets server (its process id), report_address, radar_address, alerts_address and, in
# the map layout, map_address; fails when it does not come up.
start_offline_server() {
  offline_layout=${3:-today}
  "$1/tools/weather_server/weather_server" --reports tools/weather_server/samples --fresh-times \
    --radar --layout "$offline_layout" >"$2/server.out" &
  server=$!
  # The classic tree has no alerts service: its warnings come as pictures.
  local last_line='alerts on'
  [ "$offline_layout" != classic ] || last_line='radar on'
  for _ in $(seq 50); do
    grep -q "$last_line" "$2/server.out" 2>/dev/null && break
    sleep 0.1
  done
  report_address=$(sed -n 's/^listening on \(.*\)$/\1/p' "$2/server.out")
  radar_address=$(sed -n 's/^radar on \(.*\)$/\1/p' "$2/server.out")
  alerts_address=$(sed -n 's/^alerts on \(.*\)$/\1/p' "$2/server.out")
  map_address=$(sed -n 's/^map service on \(.*\)$/\1/p' "$2/server.out")
  [ -n "$report_address" ] && [ -n "$radar_address" ] &&
    { [ -n "$alerts_address" ] || [ "$offline_layout" = classic ]; } &&
    { [ -n "$map_address" ] || [ "$offline_layout" != map ]; } || {
    echo "the sample weather server did not start" >&2
    return 1
  }
}

# Writes $1/nimbrel/registry.reg: the servers of start_offline_server (in the map layout the map
# service first and today's stills as the fall-back), four more stations, and any further value
# lines given after $1.
write_offline_settings() {
  local folder=$1
  shift
  # Today's reports are under /data/...; the host form reads the classic path.
  local observations="http://$report_address/data/observations/metar/decoded/"
  [ "$offline_layout" = today ] || [ "$offline_layout" = map ] || observations=$report_address
  local radar_servers="\"RadarServer1\"=\"$radar_address\""
  [ "$offline_layout" != map ] ||
    radar_servers="\"RadarServer1\"=\"$map_address\"
\"RadarServer2\"=\"$radar_address\""
  mkdir -p "$folder/nimbrel"
  {
    cat <<REG
Windows Registry Editor Version 5.00

[HKEY_CURRENT_USER\\Software\\Nimbrel\\SETTINGS]
"ObservationServer"="$observations"
$radar_servers
"AlertsServer"="http://${alerts_address:-$radar_address}"
"WeatherStationCode2"="KSEA"
"WeatherStationName2"="Seattle, Seattle-Tacoma International Airport"
"WeatherStationCode3"="KDEN"
"WeatherStationName3"="Denver, Denver International Airport"
"WeatherStationCode4"="KMSP"
"WeatherStationName4"="Minneapolis-St. Paul International Airport"
"WeatherStationCode5"="KMIA"
"WeatherStationName5"="Miami International Airport"
REG
    [ $# -eq 0 ] || printf '%s\n' "$@"
  } >"$folder/nimbrel/registry.reg"
}
