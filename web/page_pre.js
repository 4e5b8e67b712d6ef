// Runs before the game starts. Development builds may be pointed at a dev server on another port, or
// at nginx on loopback: "?server=http://127.0.0.1:N" or "?server=https://127.0.0.1:N".
var Module = typeof Module !== "undefined" ? Module : {};
Module.preRun = Module.preRun || [];
Module.preRun.push(function() {
  var server = new URLSearchParams(window.location.search).get("server");
  if (server && /^https?:\/\/127\.0\.0\.1:[0-9]+$/.test(server)) ENV.KENZULI_SERVER_URL = server;
});
