{ A unit without an initialization part that uses another unit. }
unit UB;

interface

uses UA;

const
  Limit = 10;

var
  Total: Integer;

procedure AddUp;

implementation

procedure AddUp;
begin
  Total := Total + Twice(Count)
end;

end.
