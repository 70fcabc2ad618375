program LongNames;
{ Expected output from a second compiler for 31 levels (its limit), the
  deepest sum taken to 35 levels by hand. }
{ Long identifiers: nested routines whose names share a long start, global
  variables, typed constants, an object type and its methods with long names,
  labels in deeply nested routines. Every name stays apart from the others. }
type
  TWarehouseRobotThatCarriesThePackagesFromTheShelvesToTheLoadingDock = object
    Moved: Integer;
    constructor Init;
    procedure MoveThePackageFromTheShelfToTheLoadingDockAndReportTheDistance(TheDistanceInMetresFromTheShelfToTheDock: Integer; TheNumberOfPackagesCarriedAtOnce: Integer); virtual;
    function MoveThePackageFromTheShelfToTheLoadingDockAndReportTheDistanceTwice: Integer;
  end;
  PTWarehouseRobotThatCarriesThePackagesFromTheShelvesToTheLoadingDock = ^TWarehouseRobotThatCarriesThePackagesFromTheShelvesToTheLoadingDock;
var
  TheNumberOfPackagesThatWereDeliveredToTheCustomersDuringTheWholeMonthOfDecember2026, TheNumberOfPackagesThatWereDeliveredToTheCustomersDuringTheWholeMonthOfDecember2027: Integer;
  Robot: TWarehouseRobotThatCarriesThePackagesFromTheShelvesToTheLoadingDock;
  RobotPointer: PTWarehouseRobotThatCarriesThePackagesFromTheShelvesToTheLoadingDock;
const
  TheDefaultWeightsOfThePackagesThatAreSentOutByTheWarehouseEveryMorningBeforeNine: array[1..3] of Integer = (5, 7, 11);

constructor TWarehouseRobotThatCarriesThePackagesFromTheShelvesToTheLoadingDock.Init;
begin
  Moved := 0
end;

procedure TWarehouseRobotThatCarriesThePackagesFromTheShelvesToTheLoadingDock.MoveThePackageFromTheShelfToTheLoadingDockAndReportTheDistance(TheDistanceInMetresFromTheShelfToTheDock: Integer; TheNumberOfPackagesCarriedAtOnce: Integer);
begin
  Moved := Moved + TheDistanceInMetresFromTheShelfToTheDock * TheNumberOfPackagesCarriedAtOnce
end;

function TWarehouseRobotThatCarriesThePackagesFromTheShelvesToTheLoadingDock.MoveThePackageFromTheShelfToTheLoadingDockAndReportTheDistanceTwice: Integer;
begin
  MoveThePackageFromTheShelfToTheLoadingDockAndReportTheDistanceTwice := 2 * Moved
end;

procedure ProcessTheIncomingOrdersOfTheWarehouseForTheDay;
  procedure ProcessTheIncomingOrdersOfTheWarehouseForTheNight;
    procedure ComputeTheTotalWeightOfAllPackagesInTheCurrentLot1;
    begin writeln('C1') end;
    procedure ComputeTheTotalWeightOfAllPackagesInTheCurrentLot2;
    begin writeln('C2') end;
  begin ComputeTheTotalWeightOfAllPackagesInTheCurrentLot1; ComputeTheTotalWeightOfAllPackagesInTheCurrentLot2; writeln('B1') end;
  procedure ProcessTheIncomingOrdersOfTheWarehouseForTheNoon;
    procedure ComputeTheTotalWeightOfAllPackagesInTheCurrentLot1;
    begin writeln('B2.C1') end;
  begin ComputeTheTotalWeightOfAllPackagesInTheCurrentLot1; writeln('B2') end;
begin ProcessTheIncomingOrdersOfTheWarehouseForTheNight; ProcessTheIncomingOrdersOfTheWarehouseForTheNoon; writeln('A') end;

procedure Level01OfTheDeeplyNestedRoutines(Depth: Integer);
label Done;
var Here: Integer;
  procedure Level02OfTheDeeplyNestedRoutines(Depth: Integer);
  label Done;
  var Here: Integer;
    procedure Level03OfTheDeeplyNestedRoutines(Depth: Integer);
    label Done;
    var Here: Integer;
      procedure Level04OfTheDeeplyNestedRoutines(Depth: Integer);
      label Done;
      var Here: Integer;
        procedure Level05OfTheDeeplyNestedRoutines(Depth: Integer);
        label Done;
        var Here: Integer;
          procedure Level06OfTheDeeplyNestedRoutines(Depth: Integer);
          label Done;
          var Here: Integer;
            procedure Level07OfTheDeeplyNestedRoutines(Depth: Integer);
            label Done;
            var Here: Integer;
              procedure Level08OfTheDeeplyNestedRoutines(Depth: Integer);
              label Done;
              var Here: Integer;
                procedure Level09OfTheDeeplyNestedRoutines(Depth: Integer);
                label Done;
                var Here: Integer;
                  procedure Level10OfTheDeeplyNestedRoutines(Depth: Integer);
                  label Done;
                  var Here: Integer;
                    procedure Level11OfTheDeeplyNestedRoutines(Depth: Integer);
                    label Done;
                    var Here: Integer;
                      procedure Level12OfTheDeeplyNestedRoutines(Depth: Integer);
                      label Done;
                      var Here: Integer;
                        procedure Level13OfTheDeeplyNestedRoutines(Depth: Integer);
                        label Done;
                        var Here: Integer;
                          procedure Level14OfTheDeeplyNestedRoutines(Depth: Integer);
                          label Done;
                          var Here: Integer;
                            procedure Level15OfTheDeeplyNestedRoutines(Depth: Integer);
                            label Done;
                            var Here: Integer;
                              procedure Level16OfTheDeeplyNestedRoutines(Depth: Integer);
                              label Done;
                              var Here: Integer;
                                procedure Level17OfTheDeeplyNestedRoutines(Depth: Integer);
                                label Done;
                                var Here: Integer;
                                  procedure Level18OfTheDeeplyNestedRoutines(Depth: Integer);
                                  label Done;
                                  var Here: Integer;
                                    procedure Level19OfTheDeeplyNestedRoutines(Depth: Integer);
                                    label Done;
                                    var Here: Integer;
                                      procedure Level20OfTheDeeplyNestedRoutines(Depth: Integer);
                                      label Done;
                                      var Here: Integer;
                                        procedure Level21OfTheDeeplyNestedRoutines(Depth: Integer);
                                        label Done;
                                        var Here: Integer;
                                          procedure Level22OfTheDeeplyNestedRoutines(Depth: Integer);
                                          label Done;
                                          var Here: Integer;
                                            procedure Level23OfTheDeeplyNestedRoutines(Depth: Integer);
                                            label Done;
                                            var Here: Integer;
                                              procedure Level24OfTheDeeplyNestedRoutines(Depth: Integer);
                                              label Done;
                                              var Here: Integer;
                                                procedure Level25OfTheDeeplyNestedRoutines(Depth: Integer);
                                                label Done;
                                                var Here: Integer;
                                                  procedure Level26OfTheDeeplyNestedRoutines(Depth: Integer);
                                                  label Done;
                                                  var Here: Integer;
                                                    procedure Level27OfTheDeeplyNestedRoutines(Depth: Integer);
                                                    label Done;
                                                    var Here: Integer;
                                                      procedure Level28OfTheDeeplyNestedRoutines(Depth: Integer);
                                                      label Done;
                                                      var Here: Integer;
                                                        procedure Level29OfTheDeeplyNestedRoutines(Depth: Integer);
                                                        label Done;
                                                        var Here: Integer;
                                                          procedure Level30OfTheDeeplyNestedRoutines(Depth: Integer);
                                                          label Done;
                                                          var Here: Integer;
                                                            procedure Level31OfTheDeeplyNestedRoutines(Depth: Integer);
                                                            label Done;
                                                            var Here: Integer;
                                                              procedure Level32OfTheDeeplyNestedRoutines(Depth: Integer);
                                                              label Done;
                                                              var Here: Integer;
                                                                procedure Level33OfTheDeeplyNestedRoutines(Depth: Integer);
                                                                label Done;
                                                                var Here: Integer;
                                                                  procedure Level34OfTheDeeplyNestedRoutines(Depth: Integer);
                                                                  label Done;
                                                                  var Here: Integer;
                                                                    procedure Level35OfTheDeeplyNestedRoutines(Depth: Integer);
                                                                    label Done;
                                                                    var Here: Integer;
                                                                    begin
                                                                      Here := Depth + 35;
                                                                      writeln('deepest ', Here);
                                                                      if Here > 0 then goto Done;
                                                                      writeln('never');
                                                                    Done:
                                                                      if 35 mod 10 = 0 then writeln('level 35');
                                                                    end;
                                                                  begin
                                                                    Here := Depth + 34;
                                                                    Level35OfTheDeeplyNestedRoutines(Here);
                                                                    if Here > 0 then goto Done;
                                                                    writeln('never');
                                                                  Done:
                                                                    if 34 mod 10 = 0 then writeln('level 34');
                                                                  end;
                                                                begin
                                                                  Here := Depth + 33;
                                                                  Level34OfTheDeeplyNestedRoutines(Here);
                                                                  if Here > 0 then goto Done;
                                                                  writeln('never');
                                                                Done:
                                                                  if 33 mod 10 = 0 then writeln('level 33');
                                                                end;
                                                              begin
                                                                Here := Depth + 32;
                                                                Level33OfTheDeeplyNestedRoutines(Here);
                                                                if Here > 0 then goto Done;
                                                                writeln('never');
                                                              Done:
                                                                if 32 mod 10 = 0 then writeln('level 32');
                                                              end;
                                                            begin
                                                              Here := Depth + 31;
                                                              Level32OfTheDeeplyNestedRoutines(Here);
                                                              if Here > 0 then goto Done;
                                                              writeln('never');
                                                            Done:
                                                              if 31 mod 10 = 0 then writeln('level 31');
                                                            end;
                                                          begin
                                                            Here := Depth + 30;
                                                            Level31OfTheDeeplyNestedRoutines(Here);
                                                            if Here > 0 then goto Done;
                                                            writeln('never');
                                                          Done:
                                                            if 30 mod 10 = 0 then writeln('level 30');
                                                          end;
                                                        begin
                                                          Here := Depth + 29;
                                                          Level30OfTheDeeplyNestedRoutines(Here);
                                                          if Here > 0 then goto Done;
                                                          writeln('never');
                                                        Done:
                                                          if 29 mod 10 = 0 then writeln('level 29');
                                                        end;
                                                      begin
                                                        Here := Depth + 28;
                                                        Level29OfTheDeeplyNestedRoutines(Here);
                                                        if Here > 0 then goto Done;
                                                        writeln('never');
                                                      Done:
                                                        if 28 mod 10 = 0 then writeln('level 28');
                                                      end;
                                                    begin
                                                      Here := Depth + 27;
                                                      Level28OfTheDeeplyNestedRoutines(Here);
                                                      if Here > 0 then goto Done;
                                                      writeln('never');
                                                    Done:
                                                      if 27 mod 10 = 0 then writeln('level 27');
                                                    end;
                                                  begin
                                                    Here := Depth + 26;
                                                    Level27OfTheDeeplyNestedRoutines(Here);
                                                    if Here > 0 then goto Done;
                                                    writeln('never');
                                                  Done:
                                                    if 26 mod 10 = 0 then writeln('level 26');
                                                  end;
                                                begin
                                                  Here := Depth + 25;
                                                  Level26OfTheDeeplyNestedRoutines(Here);
                                                  if Here > 0 then goto Done;
                                                  writeln('never');
                                                Done:
                                                  if 25 mod 10 = 0 then writeln('level 25');
                                                end;
                                              begin
                                                Here := Depth + 24;
                                                Level25OfTheDeeplyNestedRoutines(Here);
                                                if Here > 0 then goto Done;
                                                writeln('never');
                                              Done:
                                                if 24 mod 10 = 0 then writeln('level 24');
                                              end;
                                            begin
                                              Here := Depth + 23;
                                              Level24OfTheDeeplyNestedRoutines(Here);
                                              if Here > 0 then goto Done;
                                              writeln('never');
                                            Done:
                                              if 23 mod 10 = 0 then writeln('level 23');
                                            end;
                                          begin
                                            Here := Depth + 22;
                                            Level23OfTheDeeplyNestedRoutines(Here);
                                            if Here > 0 then goto Done;
                                            writeln('never');
                                          Done:
                                            if 22 mod 10 = 0 then writeln('level 22');
                                          end;
                                        begin
                                          Here := Depth + 21;
                                          Level22OfTheDeeplyNestedRoutines(Here);
                                          if Here > 0 then goto Done;
                                          writeln('never');
                                        Done:
                                          if 21 mod 10 = 0 then writeln('level 21');
                                        end;
                                      begin
                                        Here := Depth + 20;
                                        Level21OfTheDeeplyNestedRoutines(Here);
                                        if Here > 0 then goto Done;
                                        writeln('never');
                                      Done:
                                        if 20 mod 10 = 0 then writeln('level 20');
                                      end;
                                    begin
                                      Here := Depth + 19;
                                      Level20OfTheDeeplyNestedRoutines(Here);
                                      if Here > 0 then goto Done;
                                      writeln('never');
                                    Done:
                                      if 19 mod 10 = 0 then writeln('level 19');
                                    end;
                                  begin
                                    Here := Depth + 18;
                                    Level19OfTheDeeplyNestedRoutines(Here);
                                    if Here > 0 then goto Done;
                                    writeln('never');
                                  Done:
                                    if 18 mod 10 = 0 then writeln('level 18');
                                  end;
                                begin
                                  Here := Depth + 17;
                                  Level18OfTheDeeplyNestedRoutines(Here);
                                  if Here > 0 then goto Done;
                                  writeln('never');
                                Done:
                                  if 17 mod 10 = 0 then writeln('level 17');
                                end;
                              begin
                                Here := Depth + 16;
                                Level17OfTheDeeplyNestedRoutines(Here);
                                if Here > 0 then goto Done;
                                writeln('never');
                              Done:
                                if 16 mod 10 = 0 then writeln('level 16');
                              end;
                            begin
                              Here := Depth + 15;
                              Level16OfTheDeeplyNestedRoutines(Here);
                              if Here > 0 then goto Done;
                              writeln('never');
                            Done:
                              if 15 mod 10 = 0 then writeln('level 15');
                            end;
                          begin
                            Here := Depth + 14;
                            Level15OfTheDeeplyNestedRoutines(Here);
                            if Here > 0 then goto Done;
                            writeln('never');
                          Done:
                            if 14 mod 10 = 0 then writeln('level 14');
                          end;
                        begin
                          Here := Depth + 13;
                          Level14OfTheDeeplyNestedRoutines(Here);
                          if Here > 0 then goto Done;
                          writeln('never');
                        Done:
                          if 13 mod 10 = 0 then writeln('level 13');
                        end;
                      begin
                        Here := Depth + 12;
                        Level13OfTheDeeplyNestedRoutines(Here);
                        if Here > 0 then goto Done;
                        writeln('never');
                      Done:
                        if 12 mod 10 = 0 then writeln('level 12');
                      end;
                    begin
                      Here := Depth + 11;
                      Level12OfTheDeeplyNestedRoutines(Here);
                      if Here > 0 then goto Done;
                      writeln('never');
                    Done:
                      if 11 mod 10 = 0 then writeln('level 11');
                    end;
                  begin
                    Here := Depth + 10;
                    Level11OfTheDeeplyNestedRoutines(Here);
                    if Here > 0 then goto Done;
                    writeln('never');
                  Done:
                    if 10 mod 10 = 0 then writeln('level 10');
                  end;
                begin
                  Here := Depth + 9;
                  Level10OfTheDeeplyNestedRoutines(Here);
                  if Here > 0 then goto Done;
                  writeln('never');
                Done:
                  if 9 mod 10 = 0 then writeln('level 9');
                end;
              begin
                Here := Depth + 8;
                Level09OfTheDeeplyNestedRoutines(Here);
                if Here > 0 then goto Done;
                writeln('never');
              Done:
                if 8 mod 10 = 0 then writeln('level 8');
              end;
            begin
              Here := Depth + 7;
              Level08OfTheDeeplyNestedRoutines(Here);
              if Here > 0 then goto Done;
              writeln('never');
            Done:
              if 7 mod 10 = 0 then writeln('level 7');
            end;
          begin
            Here := Depth + 6;
            Level07OfTheDeeplyNestedRoutines(Here);
            if Here > 0 then goto Done;
            writeln('never');
          Done:
            if 6 mod 10 = 0 then writeln('level 6');
          end;
        begin
          Here := Depth + 5;
          Level06OfTheDeeplyNestedRoutines(Here);
          if Here > 0 then goto Done;
          writeln('never');
        Done:
          if 5 mod 10 = 0 then writeln('level 5');
        end;
      begin
        Here := Depth + 4;
        Level05OfTheDeeplyNestedRoutines(Here);
        if Here > 0 then goto Done;
        writeln('never');
      Done:
        if 4 mod 10 = 0 then writeln('level 4');
      end;
    begin
      Here := Depth + 3;
      Level04OfTheDeeplyNestedRoutines(Here);
      if Here > 0 then goto Done;
      writeln('never');
    Done:
      if 3 mod 10 = 0 then writeln('level 3');
    end;
  begin
    Here := Depth + 2;
    Level03OfTheDeeplyNestedRoutines(Here);
    if Here > 0 then goto Done;
    writeln('never');
  Done:
    if 2 mod 10 = 0 then writeln('level 2');
  end;
begin
  Here := Depth + 1;
  Level02OfTheDeeplyNestedRoutines(Here);
  if Here > 0 then goto Done;
  writeln('never');
Done:
  if 1 mod 10 = 0 then writeln('level 1');
end;

begin
  TheNumberOfPackagesThatWereDeliveredToTheCustomersDuringTheWholeMonthOfDecember2026 := 3;
  TheNumberOfPackagesThatWereDeliveredToTheCustomersDuringTheWholeMonthOfDecember2027 := 4;
  writeln(TheNumberOfPackagesThatWereDeliveredToTheCustomersDuringTheWholeMonthOfDecember2026, ' ', TheNumberOfPackagesThatWereDeliveredToTheCustomersDuringTheWholeMonthOfDecember2027, ' ', TheDefaultWeightsOfThePackagesThatAreSentOutByTheWarehouseEveryMorningBeforeNine[2] + TheDefaultWeightsOfThePackagesThatAreSentOutByTheWarehouseEveryMorningBeforeNine[3]);
  ProcessTheIncomingOrdersOfTheWarehouseForTheDay;
  Robot.Init;
  Robot.MoveThePackageFromTheShelfToTheLoadingDockAndReportTheDistance(10, 2);
  RobotPointer := @Robot;
  RobotPointer^.MoveThePackageFromTheShelfToTheLoadingDockAndReportTheDistance(5, 1);
  writeln(Robot.Moved, ' ', Robot.MoveThePackageFromTheShelfToTheLoadingDockAndReportTheDistanceTwice);
  Level01OfTheDeeplyNestedRoutines(0)
end.
